// Every way a network match ends leaves both games with the same match recorded: a Stop or Quit
// while the other player has paused, a game silent for 8 s that comes back, both quitting while
// the path is down, the limit reached just as a player stops, a checksum from far ahead followed by
// a wrong one. A game whose other game is gone ends at its last agreed frame, says so, and a
// closing game is done within its closing time.
#include <gtest/gtest.h>

#include "frontend/net/net_texts.h"
#include "frontend/net/network_match.h"
#include "tests/frontend/net/net_pair.h"

namespace korvane {
namespace {

using testing::AtFrame;
using testing::NetPair;
using testing::SwayingPair;

// Both records hold the same frames, keys, points and end.
void ExpectSameRecords(const NetPair& pair) {
  const Replay& host = pair.host.match->Recording();
  const Replay& guest = pair.guest.match->Recording();
  EXPECT_EQ(host.end.frames, guest.end.frames);
  EXPECT_EQ(host.keys, guest.keys);
  EXPECT_EQ(host.farKeys, guest.farKeys);
  EXPECT_EQ(host.points, guest.points);
  EXPECT_EQ(host.end.playerScore, guest.end.playerScore);
  EXPECT_EQ(host.end.cpuScore, guest.end.cpuScore);
}

struct PausedCase {
  const char* name;
  bool hostPauses;  // the other game asks for the end
  bool quit;        // else Stop
  NetEndReason pausedReason;
};

class EndingWhileTheOtherHasPaused : public ::testing::TestWithParam<PausedCase> {};

// The paused game plays towards the end the other asked for, without drawing those frames, and
// both end together soon after.
TEST_P(EndingWhileTheOtherHasPaused, BothEndAtOnceOnTheSameFrame) {
  const PausedCase c = GetParam();
  NetPair pair = SwayingPair(3000);
  NetPair::Game& pauser = c.hostPauses ? pair.host : pair.guest;
  NetPair::Game& ender = pair.Other(pauser);
  pauser.beforePass = AtFrame(300, [](NetPair::Game& game) { game.requests.pause = true; });
  uint32_t askedAt = 0;
  size_t drawnBefore = 0;
  ender.beforePass = AtFrame(300 + pair.host.match->LeadFrames(), [&](NetPair::Game& game) {
    askedAt = pair.clock.now;
    drawnBefore = pauser.view.drawn.size();
    (c.quit ? game.requests.quit : game.requests.stop) = true;
  });
  pair.Run();
  ASSERT_TRUE(pair.host.over && pair.guest.over);
  ExpectSameRecords(pair);
  EXPECT_GT(pauser.match->Recording().end.frames, 300);
  EXPECT_EQ(pauser.view.drawn.size(), drawnBefore) << "frames drawn over the pause";
  EXPECT_EQ(pauser.match->EndReason().reason, c.pausedReason);
  EXPECT_EQ(ender.match->EndReason().reason, NetEndReason::None);
  // Done within a second, and a closing game within its closing time.
  EXPECT_LT(std::max(pair.host.overAt, pair.guest.overAt) - askedAt, 1000u);
  if (c.quit) {
    EXPECT_LE(ender.overAt - askedAt, NetworkMatch::kClosingMs);
  }
}

INSTANTIATE_TEST_SUITE_P(
    NetworkMatch, EndingWhileTheOtherHasPaused,
    ::testing::Values(PausedCase{"HostPausesGuestStops", true, false, NetEndReason::PeerStopped},
                      PausedCase{"HostPausesGuestQuits", true, true, NetEndReason::PeerLeft},
                      PausedCase{"GuestPausesHostStops", false, false, NetEndReason::PeerStopped},
                      PausedCase{"GuestPausesHostQuits", false, true, NetEndReason::PeerLeft}),
    [](const auto& test) { return std::string(test.param.name); });

// A game held for 8 s (the process suspended) comes back to a match the other ended for silence:
// it is told where, agrees nothing past it, and both records are the same, also when a fifth of
// the datagrams are lost.
class ComingBack : public ::testing::TestWithParam<double> {};

TEST_P(ComingBack, AGameSilentForEightSecondsIsToldWhereTheMatchEnded) {
  NetPair pair = SwayingPair(3000, 30, GetParam());
  uint32_t frozenAt = 0;
  pair.guest.beforePass = AtFrame(400, [&](NetPair::Game& game) {
    game.frozen = true;
    frozenAt = pair.clock.now;
  });
  while (!pair.guest.frozen) pair.Run(pair.clock.now + 10);
  pair.Run(frozenAt + 8000);
  ASSERT_TRUE(pair.host.over);
  ASSERT_FALSE(pair.guest.over);
  EXPECT_EQ(pair.host.match->EndReason().reason, NetEndReason::PeerSilent);
  pair.guest.frozen = false;
  pair.Run(frozenAt + 20000);
  ASSERT_TRUE(pair.guest.over);
  ExpectSameRecords(pair);
  EXPECT_EQ(pair.guest.match->EndReason().reason, NetEndReason::SilentHere);
  EXPECT_EQ(pair.guest.match->EndReason().frame, pair.host.match->EndReason().frame);
  EXPECT_NE(EndText(pair.guest.match->EndReason()).find("did not answer"), std::string::npos);
  // Told at once: the guest ended within a few round trips of coming back.
  EXPECT_LT(pair.guest.overAt - (frozenAt + 8000), 500u);
}

INSTANTIATE_TEST_SUITE_P(NetworkMatch, ComingBack, ::testing::Values(0.0, 0.2));

// Both players quit at once while no datagram gets through. When the path comes back within
// their closing time they still end alike; when it does not, each ends at its last agreed frame,
// says that the other could not be reached, and is done within its closing time.
TEST(NetworkMatch, BothQuittingWithThePathDown) {
  for (const uint32_t downForMs : {200u, 100000u}) {
    SCOPED_TRACE(downForMs);
    NetPair pair = SwayingPair(3000, 20, 0);
    uint32_t downAt = 0;
    pair.network.SetHook([&](std::vector<uint8_t>&, const std::string&, const std::string&) {
      return downAt == 0 || pair.clock.now >= downAt + downForMs;
    });
    pair.host.beforePass = AtFrame(500, [&](NetPair::Game& game) {
      downAt = pair.clock.now;
      game.requests.quit = true;
      pair.guest.requests.quit = true;
    });
    pair.Run();
    ASSERT_TRUE(pair.host.over && pair.guest.over);
    for (const NetPair::Game* game : {&pair.host, &pair.guest}) {
      // From its own next pass, which sees the request.
      EXPECT_LE(game->overAt - downAt, NetworkMatch::kClosingMs + 30);
      EXPECT_EQ(game->match->Recording().end.how, MatchEndKind::Closed);
    }
    const Replay& host = pair.host.match->Recording();
    const Replay& guest = pair.guest.match->Recording();
    if (downForMs < NetworkMatch::kClosingMs) {
      ExpectSameRecords(pair);
      continue;
    }
    EXPECT_EQ(pair.host.match->EndReason().reason, NetEndReason::PeerGone);
    EXPECT_EQ(pair.guest.match->EndReason().reason, NetEndReason::PeerGone);
    EXPECT_NE(EndText(pair.host.match->EndReason()).find("could not be reached"),
              std::string::npos);
    // What both hold is the same match: the shorter record is the start of the longer one.
    EXPECT_LE(std::abs(host.end.frames - guest.end.frames), 2);
    EXPECT_EQ(host.end.frames, pair.host.match->AgreedFrame());
    EXPECT_EQ(guest.end.frames, pair.guest.match->AgreedFrame());
  }
}

// A Stop that comes when the match has reached its limit changes nothing: it ended by its rules,
// and neither game says that the other stopped it.
TEST(NetworkMatch, TheLimitReachedBeforeAStopIsNoStop) {
  NetPair pair = SwayingPair(600, 50, 0);
  pair.guest.beforePass = AtFrame(600, [](NetPair::Game& game) { game.requests.stop = true; });
  pair.Run();
  ASSERT_TRUE(pair.host.over && pair.guest.over);
  ExpectSameRecords(pair);
  EXPECT_EQ(pair.host.match->Recording().end.frames, 600);
  for (const NetPair::Game* game : {&pair.host, &pair.guest}) {
    EXPECT_EQ(game->match->EndReason().reason, NetEndReason::None);
    EXPECT_EQ(EndText(game->match->EndReason()), "");
    EXPECT_NE(game->match->Recording().end.how, MatchEndKind::Stopped);
  }
}

// A packet whose check frame lies far ahead is dropped as malformed; it cannot stop the checksums
// that follow from being compared, so a key changed later on its way is still found, by both.
TEST(NetworkMatch, ACheckFrameFromFarAheadCannotTurnOffTheChecksums) {
  NetPair pair = SwayingPair(3000, 0, 0);
  bool sentFarAhead = false;
  bool changed = false;
  pair.network.SetHook(
      [&](std::vector<uint8_t>& bytes, const std::string& from, const std::string&) {
        PacketRead read = ReadPacket(bytes);
        auto* input = read.packet ? std::get_if<InputPacket>(&*read.packet) : nullptr;
        if (from != "guest" || !input) return true;
        if (!sentFarAhead && input->LastFrame() >= 100) {
          InputPacket farAhead = *input;
          farAhead.checkFrame = 100000;
          farAhead.checksum = 0x12345678;
          pair.network.Inject("guest", "host", EncodePacket(farAhead));
          sentFarAhead = true;
        }
        if (!changed && input->firstFrame <= 300 && input->LastFrame() >= 300) {
          input->keys[300 - input->firstFrame] ^= KeyBit(PlayKey::Up);
          bytes = EncodePacket(*input);
          changed = true;
        }
        return true;
      });
  pair.Run();
  ASSERT_TRUE(sentFarAhead && changed);
  ASSERT_TRUE(pair.host.over && pair.guest.over);
  EXPECT_GE(pair.host.match->Stats().packetsDropped, 1);
  for (const NetPair::Game* game : {&pair.host, &pair.guest}) {
    EXPECT_EQ(game->match->EndReason().reason, NetEndReason::Desync);
    EXPECT_LT(game->match->Recording().end.frames, 360);
  }
  EXPECT_EQ(pair.host.match->Recording().end.frames, pair.guest.match->Recording().end.frames);
}

// Quit with the other game gone: the game ends at its last agreed frame within its closing time,
// and says why.
TEST(NetworkMatch, QuitWithTheOtherGoneIsDoneWithinTheClosingTime) {
  NetPair pair = SwayingPair(3000, 30, 0);
  pair.guest.beforePass = AtFrame(300, [](NetPair::Game& game) { game.frozen = true; });
  uint32_t quitAt = 0;
  pair.host.beforePass = AtFrame(300 + pair.host.match->LeadFrames(), [&](NetPair::Game& game) {
    quitAt = pair.clock.now;
    game.requests.quit = true;
  });
  pair.Run(60000);
  ASSERT_TRUE(pair.host.over);
  EXPECT_LE(pair.host.overAt - quitAt, NetworkMatch::kClosingMs + 10);
  EXPECT_EQ(pair.host.match->EndReason().reason, NetEndReason::PeerGone);
  EXPECT_EQ(pair.host.match->Recording().end.frames, pair.host.match->AgreedFrame());
  EXPECT_EQ(pair.host.match->Recording().end.how, MatchEndKind::Closed);
}

}  // namespace
}  // namespace korvane
