// A relay between a guest and a host for tests and figures: every datagram waits a set time before
// it goes on, and a set share of them is lost, both ways.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/services.h"
#include "platform/net/datagram_link.h"

namespace korvane {

struct RelayPath {
  uint32_t delayMs = 0;  // each way
  double loss = 0;       // the share lost, 0..1, each way
  double garbage = 0;    // the share of datagrams passed on that a garbage datagram follows
  uint32_t seed = 1;     // of the draws that decide the losses and make the garbage
};

struct RelayCounts {
  int64_t toHost = 0;  // datagrams passed on
  int64_t toGuest = 0;
  int64_t lost = 0;
  int64_t garbage = 0;
};

class PacketRelay {
 public:
  // `guests` waits for the guest, whose first datagram ties it; `host` is tied to the host.
  PacketRelay(DatagramLink& guests, DatagramLink& host, TickSource& clock, RelayPath path);

  // Takes what has arrived on either side and passes on what has waited long enough.
  void Poll();
  // How long until the next datagram is due, when one waits.
  std::optional<uint32_t> MsToNext() const;
  const RelayCounts& Counts() const { return counts_; }

 private:
  struct Waiting {
    uint32_t due;
    std::vector<uint8_t> bytes;
  };

  void Take(DatagramLink& from, std::deque<Waiting>& queue);
  void PassOn(std::deque<Waiting>& queue, DatagramLink& to, int64_t& passed);
  // Random bytes of random length, half of them after the magic and version of a real packet.
  std::vector<uint8_t> Garbage();

  DatagramLink& guests_;
  DatagramLink& host_;
  TickSource& clock_;
  RelayPath path_;
  std::mt19937 random_;
  bool guestKnown_ = false;
  std::deque<Waiting> toHost_;
  std::deque<Waiting> toGuest_;
  RelayCounts counts_;
};

}  // namespace korvane
