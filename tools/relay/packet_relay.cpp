// The relay's delay line and losses.
#include "tools/relay/packet_relay.h"

#include <algorithm>

#include "frontend/net/packet.h"

namespace korvane {

// The generator is seeded from path.seed, so a given seed and the same order of arrivals repeat
// the same losses and the same garbage.
PacketRelay::PacketRelay(DatagramLink& guests, DatagramLink& host, TickSource& clock,
                         RelayPath path)
    : guests_(guests), host_(host), clock_(clock), path_(path), random_(path.seed) {}

// Both sides are drained before anything goes on, so with delayMs 0 a datagram is due at once and
// leaves in this same call.
void PacketRelay::Poll() {
  Take(guests_, toHost_);
  Take(host_, toGuest_);
  PassOn(toHost_, host_, counts_.toHost);
  PassOn(toGuest_, guests_, counts_.toGuest);
}

std::optional<uint32_t> PacketRelay::MsToNext() const {
  const uint32_t now = clock_.TickCount();
  std::optional<uint32_t> next;
  for (const std::deque<Waiting>* queue : {&toHost_, &toGuest_}) {
    if (queue->empty()) continue;
    // The difference is taken as signed so a tick count that wraps still gives the right sign: due
    // 1000, now 990 gives 10; now 1005 gives -5, clamped to 0.
    const int32_t left = static_cast<int32_t>(queue->front().due - now);
    const uint32_t wait = static_cast<uint32_t>(std::max(0, left));
    next = next ? std::min(*next, wait) : wait;
  }
  return next;
}

void PacketRelay::Take(DatagramLink& from, std::deque<Waiting>& queue) {
  while (std::optional<Datagram> datagram = from.Receive()) {
    // Until a guest is known, any datagram may tie the link; if TieTo fails, the next one tries
    // again. Afterwards datagrams from others are dropped and not counted as lost.
    if (&from == &guests_) {
      // The first guest is the one served; the link still hears others, told apart.
      if (!guestKnown_) {
        guestKnown_ = guests_.TieTo(datagram->from);
      } else if (!datagram->fromPeer) {
        continue;
      }
    }
    // One draw per datagram kept: a loss of 0 drops none, since draws are at least 0, and 1 drops
    // all, since draws stay below 1.
    if (std::uniform_real_distribution<double>(0, 1)(random_) < path_.loss) {
      ++counts_.lost;
      continue;
    }
    queue.push_back({clock_.TickCount() + path_.delayMs, std::move(datagram->bytes)});
  }
}

void PacketRelay::PassOn(std::deque<Waiting>& queue, DatagramLink& to, int64_t& passed) {
  const uint32_t now = clock_.TickCount();
  // Each queue is in arrival order with one delay for all, so the loop stops at the first datagram
  // not yet due.
  while (!queue.empty() && static_cast<int32_t>(now - queue.front().due) >= 0) {
    to.Send(queue.front().bytes);
    queue.pop_front();
    ++passed;
    // One more draw per datagram passed on; any garbage follows it on the same link.
    if (std::uniform_real_distribution<double>(0, 1)(random_) < path_.garbage) {
      to.Send(Garbage());
      ++counts_.garbage;
    }
  }
}

std::vector<uint8_t> PacketRelay::Garbage() {
  std::uniform_int_distribution<int> byte(0, 255);
  std::vector<uint8_t> bytes(
      static_cast<size_t>(std::uniform_int_distribution<int>(0, 500)(random_)));
  for (uint8_t& value : bytes) value = static_cast<uint8_t>(byte(random_));
  // The size test keeps the copy and bytes[4] inside the vector; a byte draw below 128 gives about
  // an even chance.
  if (bytes.size() >= 6 && byte(random_) < 128) {
    std::copy(kNetMagic.begin(), kNetMagic.end(), bytes.begin());
    bytes[4] = kNetVersion;
  }
  return bytes;
}

}  // namespace korvane
