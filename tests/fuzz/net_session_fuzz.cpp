// Fuzzes a network match with what the other game might send: each datagram (a length byte, then
// that many bytes) arrives between two passes, 5 ms apart; an input packet among them is made one
// of the match's. Whatever comes, the match plays on or ends, and never reads out of its keys.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/court_geometry.h"
#include "engine/headless_view.h"
#include "frontend/net/network_match.h"

namespace {

using namespace korvane;

constexpr uint32_t kMatch = 5;

class FuzzLink final : public DatagramLink {
 public:
  std::optional<Datagram> Receive() override {
    if (arriving.empty()) return std::nullopt;
    Datagram datagram{std::move(arriving.front()), "peer"};
    arriving.pop_front();
    return datagram;
  }
  void Send(std::span<const uint8_t>) override {}
  void SendTo(const std::string&, std::span<const uint8_t>) override {}
  bool TieTo(const std::string&) override { return true; }
  std::deque<std::vector<uint8_t>> arriving;
};

class Clock final : public TickSource {
 public:
  uint32_t TickCount() const override { return now; }
  uint32_t now = 0;
};

class Keys final : public KeyboardState {
 public:
  bool IsHeld(PlayKey key) const override { return key == PlayKey::Up; }
};

class Effects final : public MatchEffects {
 public:
  void PlayEffect(std::string_view) override {}
  void CutEffect() override {}
};

// An input packet of another match made one of this match's, so that it reaches the session.
std::vector<uint8_t> OfThisMatch(std::vector<uint8_t> bytes) {
  PacketRead read = ReadPacket(bytes);
  if (read.status != PacketStatus::Ok) return bytes;
  if (auto* input = std::get_if<InputPacket>(&*read.packet)) {
    input->matchId = kMatch;
    return EncodePacket(*input);
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzLink link;
  Clock clock;
  Keys keys;
  Effects effects;
  HeadlessView view;
  NetMatchStart start;
  start.side = size > 0 && data[0] % 2 ? NetSide::Guest : NetSide::Host;
  start.matchId = kMatch;
  start.settings = {-1, 400, 1, 9, 3};
  PlayerRequests requests;
  NetworkMatch match(start, {link, clock, keys, effects, view, requests});
  MatchState state;
  state.options = kDefaultOptions;
  SetMeterBoxes(state);
  match.Start(state);
  size_t at = size > 0 ? 1 : 0;
  for (int pass = 0; pass < 2000; ++pass) {
    if (at < size) {
      const size_t length = std::min<size_t>(data[at], size - at - 1);
      link.arriving.push_back(OfThisMatch({data + at + 1, data + at + 1 + length}));
      at += 1 + length;
    }
    if (match.Pass(state).matchOver) break;
    clock.now += 5;
  }
  match.End(state);
  return 0;
}
