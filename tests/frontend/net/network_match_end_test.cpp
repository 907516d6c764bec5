// How a network match ends otherwise than by its limit, and how it waits: a Stop or a Quit on one
// game ends it on both after the same frame; a silent game ends it for the other after 5 s; games
// that no longer agree both stop; a game ahead waits for the other and says why, and never for
// good; garbage on the link changes nothing.
#include <gtest/gtest.h>

#include "engine/headless_view.h"
#include "frontend/net/net_texts.h"
#include "frontend/net/network_match.h"
#include "frontend/replay/match_replayer.h"
#include "tests/frontend/net/net_pair.h"

namespace korvane {
namespace {

using testing::AtFrame;
using testing::NetPair;
using testing::SwayingPair;

bool PlaysAgainAsRecorded(const Replay& replay) {
  MatchReplayer replayer(replay);
  testing::RecordingEffects effects;
  HeadlessView view;
  MatchServices services = replayer.Services(effects, view);
  MatchState state;
  replayer.StartMatch(state, services);
  while (!replayer.PlayPass(state, services).matchOver) {
  }
  replayer.EndMatch(state, services);
  return !replayer.FirstDifference();
}

struct EndCase {
  const char* name;
  bool byHost;
  bool quit;  // else Stop
  NetEndReason othersReason;
  MatchEndKind ownEnd;
  MatchEndKind othersEnd;
};

class EndedByAPlayer : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndedByAPlayer, BothGamesEndAfterTheSameFrame) {
  const EndCase end = GetParam();
  NetPair pair = SwayingPair(3000);
  NetPair::Game& ender = end.byHost ? pair.host : pair.guest;
  NetPair::Game& other = pair.Other(ender);
  uint32_t requestedAt = 0;
  ender.beforePass = AtFrame(300, [&](NetPair::Game& game) {
    requestedAt = pair.clock.now;
    (end.quit ? game.requests.quit : game.requests.stop) = true;
  });
  pair.Run();
  ASSERT_TRUE(pair.host.over && pair.guest.over);

  const Replay& own = ender.match->Recording();
  const Replay& others = other.match->Recording();
  EXPECT_EQ(own.end.frames, others.end.frames);
  EXPECT_GE(own.end.frames, 300);
  EXPECT_LE(own.end.frames, 300 + ender.match->LeadFrames());
  EXPECT_EQ(own.end.playerScore, others.end.playerScore);
  EXPECT_EQ(own.end.cpuScore, others.end.cpuScore);
  EXPECT_EQ(own.keys, others.keys);
  EXPECT_EQ(own.farKeys, others.farKeys);
  EXPECT_EQ(own.end.how, end.ownEnd);
  EXPECT_EQ(others.end.how, end.othersEnd);
  EXPECT_TRUE(PlaysAgainAsRecorded(own));
  EXPECT_TRUE(PlaysAgainAsRecorded(others));
  EXPECT_EQ(ender.match->EndReason().reason, NetEndReason::None);
  EXPECT_EQ(other.match->EndReason().reason, end.othersReason);
  EXPECT_NE(EndText(other.match->EndReason()), "");
  // Neither game waits long for the other to agree on the end.
  EXPECT_LT(pair.clock.now - requestedAt, 1000u);
}

INSTANTIATE_TEST_SUITE_P(
    NetworkMatch, EndedByAPlayer,
    ::testing::Values(EndCase{"HostStops", true, false, NetEndReason::PeerStopped,
                              MatchEndKind::Stopped, MatchEndKind::Stopped},
                      EndCase{"GuestStops", false, false, NetEndReason::PeerStopped,
                              MatchEndKind::Stopped, MatchEndKind::Stopped},
                      EndCase{"GuestQuits", false, true, NetEndReason::PeerLeft,
                              MatchEndKind::Closed, MatchEndKind::Stopped}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(NetworkMatch, APeerSilentForFiveSecondsEndsTheMatch) {
  NetPair pair = SwayingPair(3000);
  uint32_t lastSent = 0;
  bool silent = false;
  pair.network.SetHook([&](std::vector<uint8_t>&, const std::string& from, const std::string&) {
    if (from != "guest") return true;
    if (!silent) lastSent = pair.clock.now;
    return !silent;
  });
  pair.guest.beforePass = AtFrame(300, [&](NetPair::Game& game) {
    silent = true;
    game.frozen = true;
  });
  pair.Run(60000);
  ASSERT_TRUE(pair.host.over);
  const NetworkMatch& host = *pair.host.match;
  EXPECT_EQ(host.EndReason().reason, NetEndReason::PeerSilent);
  EXPECT_GE(pair.host.overAt, lastSent + 50 + NetworkMatch::kSilenceMs);
  EXPECT_LE(pair.host.overAt, lastSent + 50 + NetworkMatch::kSilenceMs + 30);
  EXPECT_EQ(host.Recording().end.how, MatchEndKind::Stopped);
  EXPECT_EQ(host.Recording().end.frames, host.AgreedFrame());
  EXPECT_TRUE(PlaysAgainAsRecorded(host.Recording()));
  EXPECT_NE(EndText(host.EndReason()).find("5 seconds"), std::string::npos);
  // The loop line ends where the record does, not where the seen play had counted to.
  EXPECT_EQ(pair.host.view.loopLine,
            "Loops left: " + std::to_string(3000 - host.Recording().end.frames));
}

// A key changed on its way makes the games play different matches: both find it and stop, and each
// keeps the replay of the match it played.
TEST(NetworkMatch, GamesThatNoLongerAgreeBothStop) {
  NetPair pair = SwayingPair(3000, 0);
  bool changed = false;
  pair.network.SetHook(
      [&](std::vector<uint8_t>& bytes, const std::string& from, const std::string&) {
        PacketRead read = ReadPacket(bytes);
        auto* input = read.packet ? std::get_if<InputPacket>(&*read.packet) : nullptr;
        if (changed || from != "guest" || !input || input->LastFrame() < 200 ||
            input->firstFrame > 200) {
          return true;
        }
        input->keys[200 - input->firstFrame] ^= KeyBit(PlayKey::Up);
        bytes = EncodePacket(*input);
        changed = true;
        return true;
      });
  pair.Run();
  ASSERT_TRUE(changed);
  ASSERT_TRUE(pair.host.over && pair.guest.over);
  for (const NetPair::Game* game : {&pair.host, &pair.guest}) {
    const NetworkMatch& match = *game->match;
    EXPECT_EQ(match.EndReason().reason, NetEndReason::Desync);
    EXPECT_LT(match.Recording().end.frames, 260);
    EXPECT_EQ(match.Recording().end.how, MatchEndKind::Stopped);
    EXPECT_TRUE(PlaysAgainAsRecorded(match.Recording()));
    EXPECT_NE(EndText(match.EndReason()).find("no longer agreed"), std::string::npos);
  }
  EXPECT_NE(pair.host.match->Recording().farKeys, pair.guest.match->Recording().farKeys);
}

struct WaitCase {
  const char* name;
  bool paused;  // else the guest's game is held (it runs no passes)
  NetWait wait;
  const char* text;
};

class WaitingForTheGuest : public ::testing::TestWithParam<WaitCase> {};

// The host goes on up to its lead and then waits, saying so; when the guest comes back, both play
// the match to its end.
TEST_P(WaitingForTheGuest, TheHostWaitsAndSaysWhy) {
  const WaitCase wait = GetParam();
  NetPair pair = SwayingPair(1000);
  pair.guest.beforePass = AtFrame(
      300, [&](NetPair::Game& game) { (wait.paused ? game.requests.pause : game.frozen) = true; });
  pair.Run(pair.clock.now + 1);
  while (pair.guest.match->LocalFrames() < 300) pair.Run(pair.clock.now + 10);
  pair.Run(pair.clock.now + 3000);
  const NetworkMatch& host = *pair.host.match;
  EXPECT_FALSE(pair.host.over);
  EXPECT_EQ(host.Waiting(), wait.wait);
  EXPECT_EQ(host.LocalFrames(), pair.guest.match->LocalFrames() + host.LeadFrames());
  EXPECT_NE(WaitText(host.Waiting(), host.FramesAhead()).find(wait.text), std::string::npos);

  pair.guest.requests.pause = false;
  pair.guest.frozen = false;
  pair.Run();
  ASSERT_TRUE(pair.host.over && pair.guest.over);
  EXPECT_EQ(host.Recording().end.frames, 1000);
  EXPECT_EQ(host.Recording().farKeys, pair.guest.match->Recording().farKeys);
  EXPECT_EQ(host.EndReason().reason, NetEndReason::None);
}

INSTANTIATE_TEST_SUITE_P(
    NetworkMatch, WaitingForTheGuest,
    ::testing::Values(WaitCase{"Held", false, NetWait::ForPeer, "Waiting for Player 2"},
                      WaitCase{"Paused", true, NetWait::PeerPaused, "Player 2 paused"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(NetworkMatch, GarbageOnTheLinkChangesNothing) {
  NetPair clean = SwayingPair(600);
  clean.Run();
  NetPair pair = SwayingPair(600);
  InputPacket otherMatch;
  otherMatch.matchId = 78;
  otherMatch.keyCount = 1;
  std::vector<uint8_t> cut = EncodePacket(otherMatch);
  cut.pop_back();
  std::vector<uint8_t> otherVersion = EncodePacket(otherMatch);
  otherVersion[4] = kNetVersion + 1;
  const std::vector<std::vector<uint8_t>> garbage{
      EncodePacket(otherMatch), cut, otherVersion, {1, 2, 3}, {}, std::vector<uint8_t>(1000, 'K')};
  int sent = 0;
  pair.host.beforePass = [&](NetPair::Game&) {
    pair.network.Inject("guest", "host", garbage[static_cast<size_t>(sent++) % garbage.size()]);
  };
  pair.Run();
  ASSERT_TRUE(pair.host.over && pair.guest.over);
  EXPECT_EQ(pair.host.match->Stats().packetsDropped, sent);
  EXPECT_EQ(pair.host.match->Recording().keys, clean.host.match->Recording().keys);
  EXPECT_EQ(pair.host.match->Recording().farKeys, clean.host.match->Recording().farKeys);
  EXPECT_EQ(pair.host.match->Recording().end, clean.host.match->Recording().end);
}

}  // namespace
}  // namespace korvane
