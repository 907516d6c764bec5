// The machine's network as the start of a network match needs it: a link that waits for a guest,
// host names looked up without making the game wait, and a link tied to the host.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/datagram_link.h"

namespace korvane {

// A link, or why there is none (the system's words, naming no address or port).
struct OpenedLink {
  std::unique_ptr<DatagramLink> link;
  std::string error;
  uint16_t port = 0;  // the port a link that listens is on
};

// The addresses of a host as numbers with the port ("192.0.2.7:41410", "[2001:db8::7]:41410"),
// or why there are none.
struct HostAddresses {
  std::vector<std::string> addresses;
  std::string error;
};

class NetworkGate {
 public:
  virtual ~NetworkGate() = default;
  // Waits for a guest on `port` of every address of the machine (0: one the system chooses).
  virtual OpenedLink Listen(uint16_t port) = 0;
  // Tied to `address`, as numbers with the port.
  virtual OpenedLink Connect(const std::string& address) = 0;
  // Starts looking `host` up; a lookup already running is forgotten.
  virtual void LookUp(const std::string& host, uint16_t port) = 0;
  // The lookup's answer once it has come, and nothing before.
  virtual std::optional<HostAddresses> LookedUp() = 0;
};

}  // namespace korvane
