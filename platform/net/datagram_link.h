// What a network match needs of the network: datagrams to and from one other game, never waiting.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace korvane {

struct Datagram {
  std::vector<uint8_t> bytes;
  std::string from;  // the sender's address as numbers, "192.0.2.7:41410" or "[2001:db8::7]:41410"
};

// Datagrams may be lost, come twice or out of order; the match's packets allow for that.
class DatagramLink {
 public:
  virtual ~DatagramLink() = default;

  // The next datagram that has arrived, or nothing when none is waiting; never waits. Once the
  // link is tied to a peer, datagrams from any other address are dropped.
  virtual std::optional<Datagram> Receive() = 0;

  // Sends to the tied peer. A datagram that cannot be sent is lost, as the network may lose any.
  virtual void Send(std::span<const uint8_t> bytes) = 0;

  // Sends to an address Receive gave, before the link is tied (a host answering a guest).
  virtual void SendTo(const std::string& to, std::span<const uint8_t> bytes) = 0;

  // From now on only `peer` (an address Receive gave) is heard, and Send goes to it. False when
  // the address cannot be used.
  virtual bool TieTo(const std::string& peer) = 0;
};

}  // namespace korvane
