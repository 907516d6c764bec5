// Datagrams between named ends inside the test: each delayed by a set time and lost at a set rate,
// by a clock the test moves. A hook may change or drop a datagram in flight. An address may be
// closed: what is sent there is refused, and a sender tied to it hears so.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/datagram_link.h"
#include "tests/engine/service_fakes.h"

namespace korvane::testing {

class MemoryNetwork {
 public:
  struct Path {
    uint32_t delayMs = 0;
    double loss = 0;  // the share of datagrams lost, 0..1
  };
  // Sees every datagram sent, with its sender and addressee; may change it, or return false to
  // lose it.
  using Hook = std::function<bool(std::vector<uint8_t>& bytes, const std::string& from,
                                  const std::string& to)>;

  explicit MemoryNetwork(FakeClock& clock, uint32_t seed = 1) : clock_(clock), random_(seed) {}

  // The path every datagram from `from` to `to` takes (by default: no delay, no loss).
  void SetPath(const std::string& from, const std::string& to, Path path) {
    paths_[{from, to}] = path;
  }
  void SetHook(Hook hook) { hook_ = std::move(hook); }
  // Nothing listens at `address` any more (or again, when `closed` is false).
  void Close(const std::string& address, bool closed = true) {
    if (closed) {
      closed_.insert(address);
    } else {
      closed_.erase(address);
    }
  }
  // Whether something `from` sent was refused since the last call.
  bool TakeRefusal(const std::string& from) { return refused_.erase(from) > 0; }

  void Send(const std::string& from, const std::string& to, std::vector<uint8_t> bytes) {
    if (closed_.count(to) > 0) {
      refused_.insert(from);
      return;
    }
    if (hook_ && !hook_(bytes, from, to)) return;
    const Path path = paths_.count({from, to}) ? paths_[{from, to}] : Path{};
    if (std::uniform_real_distribution<double>(0, 1)(random_) < path.loss) return;
    queue_.push_back({clock_.now + path.delayMs, order_++, from, to, std::move(bytes)});
  }

  // A datagram that arrives now, past the paths and the hook.
  void Inject(const std::string& from, const std::string& to, std::vector<uint8_t> bytes) {
    queue_.push_back({clock_.now, order_++, from, to, std::move(bytes)});
  }

  // The earliest datagram for `to` that has arrived by now.
  std::optional<Datagram> Take(const std::string& to) {
    auto best = queue_.end();
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
      if (it->to != to || it->due > clock_.now) continue;
      if (best == queue_.end() ||
          std::pair(it->due, it->order) < std::pair(best->due, best->order)) {
        best = it;
      }
    }
    if (best == queue_.end()) return std::nullopt;
    Datagram datagram{std::move(best->bytes), best->from};
    queue_.erase(best);
    return datagram;
  }

 private:
  struct InFlight {
    uint32_t due;
    uint64_t order;
    std::string from;
    std::string to;
    std::vector<uint8_t> bytes;
  };

  FakeClock& clock_;
  std::mt19937 random_;
  std::map<std::pair<std::string, std::string>, Path> paths_;
  Hook hook_;
  std::set<std::string> closed_;
  std::set<std::string> refused_;
  std::vector<InFlight> queue_;
  uint64_t order_ = 0;
};

// One end of the memory network, at `address`; `peer` is where Send goes (the tied peer). Made with
// a peer, it is a guest's: it hears only the peer, and hears when the peer's address is closed.
class MemoryLink final : public DatagramLink {
 public:
  MemoryLink(MemoryNetwork& network, std::string address, std::string peer = {})
      : network_(network),
        address_(std::move(address)),
        peer_(std::move(peer)),
        tied_(!peer_.empty()),
        connected_(tied_) {}

  std::optional<Datagram> Receive() override {
    while (std::optional<Datagram> datagram = network_.Take(address_)) {
      datagram->fromPeer = tied_ && datagram->from == peer_;
      if (!connected_ || datagram->fromPeer) return datagram;
    }
    return std::nullopt;
  }
  bool TakeRefusal() override { return connected_ && network_.TakeRefusal(address_); }
  void Send(std::span<const uint8_t> bytes) override {
    if (tied_) network_.Send(address_, peer_, {bytes.begin(), bytes.end()});
  }
  void SendTo(const std::string& to, std::span<const uint8_t> bytes) override {
    network_.Send(address_, to, {bytes.begin(), bytes.end()});
  }
  bool TieTo(const std::string& peer) override {
    peer_ = peer;
    tied_ = true;
    return true;
  }

 private:
  MemoryNetwork& network_;
  std::string address_;
  std::string peer_;
  bool tied_;
  bool connected_;
};

}  // namespace korvane::testing
