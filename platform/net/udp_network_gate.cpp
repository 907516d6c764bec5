// The network gate of the machine.
#include "platform/net/udp_network_gate.h"

#include "platform/net/udp_link.h"

namespace korvane {

namespace {

// The port is read once, at opening; it is 0 when there is no link, and the error moves over as it
// is.
OpenedLink Opened(UdpOpened opened) {
  const uint16_t port = opened.link ? opened.link->LocalPort() : 0;
  return {std::move(opened.link), std::move(opened.error), port};
}

}  // namespace

OpenedLink UdpNetworkGate::Listen(uint16_t port) {
  return Opened(UdpLink::Listen(port));
}

OpenedLink UdpNetworkGate::Connect(const std::string& address) {
  return Opened(UdpLink::Connect(address));
}

void UdpNetworkGate::LookUp(const std::string& host, uint16_t port) {
  // Replacing the pointer destroys the old NameLookup without waiting: its thread finishes on its
  // own and its answer is lost.
  lookup_ = std::make_unique<NameLookup>(host, port);
}

std::optional<HostAddresses> UdpNetworkGate::LookedUp() {
  // Nothing until done. The lookup is then dropped, so each answer is given once, and later calls
  // give nothing until the next LookUp.
  if (!lookup_ || !lookup_->Done()) return std::nullopt;
  FoundAddresses found = lookup_->Result();
  lookup_.reset();
  return HostAddresses{std::move(found.addresses), std::move(found.error)};
}

}  // namespace korvane
