// Fuzzes the start of a network match with what others might send: each datagram (a byte naming
// its sender, a length byte, then that many bytes) reaches a waiting host and a joining guest, 5 ms
// apart. Whatever comes, neither reads past a datagram, the host is taken only by a Join with its
// code, and the guest joins only on a Welcome to its own attempt.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <utility>
#include <vector>

#include "frontend/net/net_lobby.h"

namespace {

using namespace korvane;

constexpr uint32_t kCode = 271828;
constexpr uint32_t kNonce = 9;

class FuzzLink final : public DatagramLink {
 public:
  std::optional<Datagram> Receive() override {
    if (arriving.empty()) return std::nullopt;
    Datagram datagram = std::move(arriving.front());
    arriving.pop_front();
    return datagram;
  }
  void Send(std::span<const uint8_t>) override {}
  void SendTo(const std::string&, std::span<const uint8_t>) override {}
  bool TieTo(const std::string& peer) override {
    tiedTo = peer;
    return true;
  }
  bool TakeRefusal() override { return refused && !std::exchange(refused, false); }
  std::deque<Datagram> arriving;
  std::string tiedTo;
  bool refused = false;
};

class Clock final : public TickSource {
 public:
  uint32_t TickCount() const override { return now; }
  uint32_t now = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzLink hostLink;
  FuzzLink guestLink;
  Clock clock;
  HostLobby lobby(hostLink, clock, {-1, 300, 1, 5, 7}, 42, kCode);
  GuestJoin join(guestLink, clock, kNonce, kCode);
  bool guestDone = false;
  for (size_t at = 0; at + 1 < size;) {
    const uint8_t sender = data[at];
    const size_t length = std::min<size_t>(data[at + 1], size - at - 2);
    std::vector<uint8_t> bytes(data + at + 2, data + at + 2 + length);
    at += 2 + length;
    const std::string from = "peer" + std::to_string(sender % 4);
    hostLink.arriving.push_back({bytes, from, false});
    guestLink.arriving.push_back({bytes, "host", true});
    guestLink.refused = sender == 0xFF;
    if (!lobby.Joined() && lobby.Poll()) {
      // Taken: by a Join with the code, from the address it is now tied to.
      const PacketRead read = ReadPacket(bytes);
      const auto* taken = read.packet ? std::get_if<JoinPacket>(&*read.packet) : nullptr;
      if (!taken || taken->code != kCode || hostLink.tiedTo != from) std::abort();
    }
    lobby.TakeNotices();
    const bool asking = join.Poll() == GuestJoin::State::Asking;
    if (!asking && !guestDone && join.Poll() == GuestJoin::State::Joined) {
      const PacketRead read = ReadPacket(bytes);
      const auto* welcome = read.packet ? std::get_if<WelcomePacket>(&*read.packet) : nullptr;
      if (!welcome || welcome->nonce != kNonce) std::abort();
    }
    guestDone = !asking;
    clock.now += 5;
  }
  return 0;
}
