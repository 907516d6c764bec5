// Where to join a network match, as the player types it: HOST or HOST:PORT, an IPv6 address in
// brackets ([2001:db8::7]:41410); a bare IPv6 address takes the default port.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvane {

inline constexpr uint16_t kDefaultNetPort = 41410;

struct HostAddress {
  std::string host;  // a name, or an address without brackets
  uint16_t port = kDefaultNetPort;

  friend bool operator==(const HostAddress&, const HostAddress&) = default;
};

struct HostAddressRead {
  std::optional<HostAddress> address;
  std::string error;
};

HostAddressRead ReadHostAddress(std::string_view text);

// A port given alone (--host PORT): 1 to 65535.
std::optional<uint16_t> ReadPort(std::string_view text);

}  // namespace korvane
