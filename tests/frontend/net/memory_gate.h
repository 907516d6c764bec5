// A network gate in memory, for tests: the host listens at "host:PORT", the guest is "guest", and
// names are looked up in `names` once `answer` is set.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/net/network_gate.h"
#include "tests/engine/service_fakes.h"
#include "tests/frontend/net/memory_network.h"

namespace korvane::testing {

class MemoryGate final : public NetworkGate {
 public:
  explicit MemoryGate(MemoryNetwork& network) : network_(network) {}

  OpenedLink Listen(uint16_t port) override {
    if (busyPorts.count(port) > 0) return {nullptr, "Address already in use"};
    return {std::make_unique<MemoryLink>(network_, "host:" + std::to_string(port)), "", port};
  }
  OpenedLink Connect(const std::string& address) override {
    return {std::make_unique<MemoryLink>(network_, "guest", address), ""};
  }
  void LookUp(const std::string& host, uint16_t port) override {
    looked_ = host;
    port_ = port;
  }
  std::optional<HostAddresses> LookedUp() override {
    if (!answer) return std::nullopt;
    const auto found = names.find(looked_);
    if (found == names.end()) return HostAddresses{{}, "Name or service not known"};
    return HostAddresses{{found->second + ":" + std::to_string(port_)}, ""};
  }

  std::set<uint16_t> busyPorts;
  std::map<std::string, std::string> names{{"court.example", "host"}};
  bool answer = true;

 private:
  MemoryNetwork& network_;
  std::string looked_;
  uint16_t port_ = 0;
};

}  // namespace korvane::testing
