// Plays network matches between two headless games through the relay, over UDP on the loopback
// address, at 0, 50, 100 and 150 ms round trip with 0% and 5% of the datagrams lost, and prints
// the figures: the frames a player's own key takes to show, how many frames were rolled back, the
// extra work of the agreed play and the rollbacks per frame, and the bytes per second each way.
//
//   korvane-net-figures [--frames N] [--speed S]   (default: loop games of 1500 frames at speed 5)
//   korvane-net-figures --smoothness [--frames N] [--speed S]
//
// With --smoothness it plays at 0, 100, 300 and 500 ms each way without losses, once with the lead
// fixed at 200 ms and once with the lead growing with the measured round trip, and prints how many
// frames a player's own key waits and how smoothly frames are drawn: the longest time between two
// drawn frames and the share of the time spent in gaps longer than 40 ms.
//
// Both players follow the ball and look away now and then (the headless peer's player). Each
// match runs in real time, so the run takes about (frames x frame delay) x 8.
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/match_loop.h"
#include "platform/net/udp_link.h"
#include "platform/net/udp_network_gate.h"
#include "platform/tick_clock.h"
#include "tools/netpeer/headless_peer.h"
#include "tools/relay/packet_relay.h"

namespace {

using namespace korvane;

// IPv4 and UDP headers on the wire, per datagram.
constexpr double kHeaderBytes = 28;

double Ratio(int64_t part, int64_t whole) {
  return whole == 0 ? 0 : static_cast<double>(part) / static_cast<double>(whole);
}

int64_t Nanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

struct Figures {
  int roundTripMs = 0;
  int lossPercent = 0;
  int64_t keyLagMost = 0;
  double keyLagMean = 0;
  int64_t rolledBackMost = 0;
  double rolledBackMean = 0;   // frames thrown away per rollback
  double rollbacksPer100 = 0;  // rollbacks per 100 frames seen
  double extraMicrosPerFrame = 0;
  double liveMicrosPerFrame = 0;
  double hostToGuestBytes = 0;  // payload per second
  double guestToHostBytes = 0;
  double hostToGuestWire = 0;  // with the headers
  double guestToHostWire = 0;
  int64_t framesSeen = 0;
  bool sameEnd = false;
  bool fixedLead = false;
  int leadFrames = 0;
  uint32_t longestGapMs = 0;
  double longGapShare = 0;  // of the time from the first drawn frame to the last
};

UdpOpened Open(UdpOpened opened) {
  if (!opened.link) {
    std::fprintf(stderr, "korvane-net-figures: %s\n", opened.error.c_str());
    std::exit(1);
  }
  return opened;
}

Figures Measure(int roundTripMs, int lossPercent, int16_t frames, int16_t speed,
                bool fixedLead = false) {
  UdpNetworkGate gate;
  SteadyTickClock clock;
  PeerPlan plan;
  plan.settings = {-1, frames, 1, speed, 2026};
  plan.stopwatch = Nanoseconds;
  plan.matchId = 9;
  plan.nonce = 3;
  plan.code = 123456;
  plan.fixedLead = fixedLead;
  plan.followEvery = 2;
  HeadlessPeer hostPeer(NetSide::Host, gate, clock, plan);
  UdpOpened relayIn = Open(UdpLink::Listen(0));
  UdpOpened relayOut = Open(UdpLink::Connect("127.0.0.1:" + std::to_string(hostPeer.Port())));
  PacketRelay relay(*relayIn.link, *relayOut.link, clock,
                    {static_cast<uint32_t>(roundTripMs / 2), lossPercent / 100.0, 0, 7});
  plan.followEvery = 3;
  plan.hostName = "127.0.0.1:" + std::to_string(relayIn.link->LocalPort());
  HeadlessPeer guestPeer(NetSide::Guest, gate, clock, plan);

  struct Running {
    HeadlessPeer& peer;
    uint32_t due = 0;
    bool over = false;
  };
  Running peers[] = {{hostPeer}, {guestPeer}};
  const uint32_t started = clock.TickCount();
  while (!(peers[0].over && peers[1].over)) {
    const uint32_t now = clock.TickCount();
    for (Running& running : peers) {
      if (running.over || static_cast<int32_t>(now - running.due) < 0) continue;
      const std::optional<int> wait = running.peer.Step();
      running.over = !wait;
      running.due = clock.TickCount() + static_cast<uint32_t>(wait.value_or(0));
    }
    relay.Poll();
    int timeout = 100;
    for (const Running& running : peers) {
      if (!running.over)
        timeout =
            std::min(timeout, std::max(0, static_cast<int32_t>(running.due - clock.TickCount())));
    }
    if (const std::optional<uint32_t> next = relay.MsToNext())
      timeout = std::min<int>(timeout, static_cast<int>(*next));
    pollfd sockets[2] = {{relayIn.link->Descriptor(), POLLIN, 0},
                         {relayOut.link->Descriptor(), POLLIN, 0}};
    if (timeout > 0) poll(sockets, 2, timeout);
  }
  const double seconds = static_cast<double>(clock.TickCount() - started) / 1000;

  Figures figures;
  figures.roundTripMs = roundTripMs;
  figures.lossPercent = lossPercent;
  int64_t rollbacks = 0;
  int64_t thrownAway = 0;
  int64_t keyChanges = 0;
  int64_t keyLag = 0;
  int64_t extraNanos = 0;
  int64_t liveNanos = 0;
  uint64_t longGaps = 0;
  uint64_t drawing = 0;
  figures.fixedLead = fixedLead;
  figures.leadFrames = hostPeer.Match()->LeadFrames();
  for (const HeadlessPeer* peer : {&hostPeer, &guestPeer}) {
    figures.longestGapMs = std::max(figures.longestGapMs, peer->LongestGapMs());
    longGaps += peer->LongGapsMs();
    drawing += peer->DrawingMs();
    const NetStats& stats = peer->Match()->Stats();
    figures.keyLagMost = std::max(figures.keyLagMost, peer->KeyLagFramesMost());
    keyChanges += peer->KeyChanges();
    keyLag += peer->KeyLagFramesTotal();
    figures.rolledBackMost = std::max(figures.rolledBackMost, stats.longestRollback);
    rollbacks += stats.rollbacks;
    thrownAway += stats.framesRolledBack;
    extraNanos += stats.agreedNanos + stats.replayNanos;
    liveNanos += stats.liveNanos;
    figures.framesSeen += stats.framesSeen;
  }
  const NetStats& hostStats = hostPeer.Match()->Stats();
  const NetStats& guestStats = guestPeer.Match()->Stats();
  figures.keyLagMean = Ratio(keyLag, keyChanges);
  figures.longGapShare = Ratio(static_cast<int64_t>(longGaps), static_cast<int64_t>(drawing));
  figures.rolledBackMean = Ratio(thrownAway, rollbacks);
  figures.rollbacksPer100 = 100 * Ratio(rollbacks, figures.framesSeen);
  figures.extraMicrosPerFrame = Ratio(extraNanos, figures.framesSeen) / 1000;
  figures.liveMicrosPerFrame = Ratio(liveNanos, figures.framesSeen) / 1000;
  figures.hostToGuestBytes = static_cast<double>(hostStats.bytesSent) / seconds;
  figures.guestToHostBytes = static_cast<double>(guestStats.bytesSent) / seconds;
  figures.hostToGuestWire = figures.hostToGuestBytes +
                            kHeaderBytes * static_cast<double>(hostStats.packetsSent) / seconds;
  figures.guestToHostWire = figures.guestToHostBytes +
                            kHeaderBytes * static_cast<double>(guestStats.packetsSent) / seconds;
  const Replay& hostReplay = hostPeer.Match()->Recording();
  const Replay& guestReplay = guestPeer.Match()->Recording();
  figures.sameEnd = hostReplay.keys == guestReplay.keys &&
                    hostReplay.farKeys == guestReplay.farKeys &&
                    hostReplay.end.frames == guestReplay.end.frames &&
                    hostReplay.end.playerScore == guestReplay.end.playerScore &&
                    hostReplay.end.cpuScore == guestReplay.end.cpuScore;
  std::fprintf(
      stderr,
      "  %d ms, %d%%: %.1f s, %lld packets host->guest, %lld guest->host, relay lost %lld\n",
      roundTripMs, lossPercent, seconds, static_cast<long long>(hostStats.packetsSent),
      static_cast<long long>(guestStats.packetsSent), static_cast<long long>(relay.Counts().lost));
  return figures;
}

}  // namespace

void PrintSmoothness(int16_t frames, int16_t speed) {
  std::vector<Figures> table;
  for (const int oneWay : {0, 100, 300, 500}) {
    for (const bool fixedLead : {true, false}) {
      table.push_back(Measure(2 * oneWay, 0, frames, speed, fixedLead));
    }
  }
  std::printf(
      "Loop games of %d frames at speed %d (a frame every %d ms), both players following the\n"
      "ball, through the relay on the loopback address, no datagram lost. Own key: frames from\n"
      "a change of the player's keys to the first frame drawn that shows it. Gaps: the time\n"
      "between two frames drawn (a point's flash is no gap here: the headless games do not\n"
      "flash).\n\n",
      frames, speed, FrameDelayMs(speed));
  std::printf(
      "| each way | lead | lead (frames) | own key (frames, most / mean) | longest gap (ms) | "
      "time in gaps over 40 ms | same end |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  for (const Figures& row : table) {
    std::printf("| %d ms | %s | %d | %lld / %.2f | %u | %.1f%% | %s |\n", row.roundTripMs / 2,
                row.fixedLead ? "200 ms" : "grows", row.leadFrames,
                static_cast<long long>(row.keyLagMost), row.keyLagMean, row.longestGapMs,
                100 * row.longGapShare, row.sameEnd ? "yes" : "NO");
  }
}

int main(int argc, char** argv) {
  int16_t frames = 1500;
  int16_t speed = 5;
  bool smoothness = false;
  for (int i = 1; i < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--smoothness") {
      smoothness = true;
      --i;
      continue;
    }
    const int value = i + 1 < argc ? std::atoi(argv[i + 1]) : 0;
    if (option == "--frames" && value >= 1 && value <= 12000) {
      frames = static_cast<int16_t>(value);
    } else if (option == "--speed" && value >= 1 && value <= 9) {
      speed = static_cast<int16_t>(value);
    } else {
      std::fprintf(
          stderr, "usage: korvane-net-figures [--smoothness] [--frames 1..12000] [--speed 1..9]\n");
      return 2;
    }
  }
  if (smoothness) {
    PrintSmoothness(frames, speed);
    return 0;
  }
  std::vector<Figures> table;
  for (const int roundTrip : {0, 50, 100, 150}) {
    for (const int loss : {0, 5}) table.push_back(Measure(roundTrip, loss, frames, speed));
  }
  std::printf(
      "Loop games of %d frames at speed %d (a frame every %d ms plus the pass), both players\n"
      "following the ball, through the relay on the loopback address. Own key: frames from\n"
      "a change of the player's keys to the first frame drawn that shows it. Rolled back:\n"
      "frames of the seen play thrown away when a guess was wrong. Extra work: the agreed\n"
      "play, its checksums, going back and playing again, per frame seen, beside the work of\n"
      "the live frame itself. Bytes: UDP payload per second (on the wire, with 28 bytes of\n"
      "IPv4 and UDP headers per datagram, in brackets).\n\n",
      frames, speed, FrameDelayMs(speed));
  std::printf(
      "| round trip | lost | own key (frames, most / mean) | rolled back (frames, most / mean) | "
      "rollbacks per 100 frames | extra work per frame (us) | live frame (us) | host to guest "
      "(B/s) | guest to host (B/s) | same end |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
  for (const Figures& row : table) {
    std::printf(
        "| %d ms | %d%% | %lld / %.2f | %lld / %.2f | %.1f | %.2f | %.2f | %.0f (%.0f) | %.0f "
        "(%.0f) | %s |\n",
        row.roundTripMs, row.lossPercent, static_cast<long long>(row.keyLagMost), row.keyLagMean,
        static_cast<long long>(row.rolledBackMost), row.rolledBackMean, row.rollbacksPer100,
        row.extraMicrosPerFrame, row.liveMicrosPerFrame, row.hostToGuestBytes, row.hostToGuestWire,
        row.guestToHostBytes, row.guestToHostWire, row.sameEnd ? "yes" : "NO");
  }
  return 0;
}
