// The network gate of the machine: UDP links and host names looked up on a thread of their own.
#pragma once

#include <memory>

#include "platform/net/name_lookup.h"
#include "platform/net/network_gate.h"

namespace korvane {

class UdpNetworkGate final : public NetworkGate {
 public:
  OpenedLink Listen(uint16_t port) override;
  OpenedLink Connect(const std::string& address) override;
  void LookUp(const std::string& host, uint16_t port) override;
  std::optional<HostAddresses> LookedUp() override;

 private:
  std::unique_ptr<NameLookup> lookup_;
};

}  // namespace korvane
