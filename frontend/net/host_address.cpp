// Reading HOST[:PORT].
#include "frontend/net/host_address.h"

#include <algorithm>
#include <charconv>

namespace korvane {

namespace {

// The message quotes the whole input and the reason, such as "'a:0' is not HOST or HOST:PORT: the
// port is a number from 1 to 65535".
HostAddressRead Bad(std::string_view text, const char* why) {
  return {std::nullopt, "'" + std::string(text) + "' is not HOST or HOST:PORT: " + why};
}

// All characters must be letters, digits, dots, hyphens or underscores. An empty host passes here,
// so callers test emptiness on their own.
bool PlainHost(std::string_view host) {
  return std::all_of(host.begin(), host.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
  });
}

// Hex digits, colons and dots (an IPv4 tail), and after % a zone: an interface's name.
bool LooksLikeIpv6(std::string_view host) {
  // For "fe80::1%eth0" the address is "fe80::1" and the zone is "eth0"; the address needs at least
  // one colon, and a "%" with nothing after it fails.
  const size_t zone = host.find('%');
  const std::string_view address = host.substr(0, zone);
  if (address.find(':') == std::string_view::npos ||
      address.find_first_not_of("0123456789abcdefABCDEF:.") != std::string_view::npos) {
    return false;
  }
  return zone == std::string_view::npos ||
         (zone + 1 < host.size() && PlainHost(host.substr(zone + 1)));
}

}  // namespace

// Unsigned from_chars rejects signs and blanks; "0" and "65536" fail the range check, while "080"
// reads as 80.
std::optional<uint16_t> ReadPort(std::string_view text) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1 ||
      value > 65535) {
    return std::nullopt;
  }
  return static_cast<uint16_t>(value);
}

HostAddressRead ReadHostAddress(std::string_view text) {
  HostAddress address;
  std::string_view port;
  // "[::1]:8080" gives host "::1" and port "8080"; "[::1]" has no port, and "[::1]x" fails.
  if (text.starts_with('[')) {
    const size_t close = text.find(']');
    if (close == std::string_view::npos) return Bad(text, "the ] is missing");
    address.host = std::string(text.substr(1, close - 1));
    const std::string_view rest = text.substr(close + 1);
    if (!rest.empty() && !rest.starts_with(':')) return Bad(text, "after ] comes :PORT");
    if (!rest.empty()) port = rest.substr(1);
    // A bare ":" leaves the port empty, which would otherwise skip the port reading below, so it
    // is caught here.
    if (rest == ":") return Bad(text, "the port is missing");
    // The address is checked after the brackets and port are read, so shape errors are reported
    // first.
    if (!LooksLikeIpv6(address.host)) return Bad(text, "brackets hold an IPv6 address");
  } else if (std::count(text.begin(), text.end(), ':') > 1) {
    // An IPv6 address without brackets has no port.
    address.host = std::string(text);
    // With two or more colons and no brackets, the whole text is the host: "::1" is accepted with
    // no port, while "host:1:2" fails.
    if (!LooksLikeIpv6(address.host)) {
      return Bad(text, "an IPv6 address with a port goes in brackets");
    }
  } else {
    // With no colon, colon is npos and substr takes the whole text as the host.
    const size_t colon = text.find(':');
    address.host = std::string(text.substr(0, colon));
    if (colon != std::string_view::npos) {
      port = text.substr(colon + 1);
      if (port.empty()) return Bad(text, "the port is missing");
    }
    if (address.host.empty()) return Bad(text, "the host is missing");
    if (!PlainHost(address.host)) return Bad(text, "the host has a character a name cannot have");
  }
  // With no port given, address.port keeps whatever value HostAddress starts with.
  if (!port.empty()) {
    const std::optional<uint16_t> number = ReadPort(port);
    if (!number) return Bad(text, "the port is a number from 1 to 65535");
    address.port = *number;
  }
  // On success the error text is empty.
  return {address, {}};
}

}  // namespace korvane
