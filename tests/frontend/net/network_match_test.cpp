// Two games play a network match through a link with delay and loss: they end alike, with replays
// that play to the same end, each player's paddle answers in the frame its key is pressed, and
// points are flashed once each, only when both games have agreed on them.
#include "frontend/net/network_match.h"

#include <gtest/gtest.h>

#include "engine/far_end_view.h"
#include "engine/headless_view.h"
#include "frontend/replay/match_replayer.h"
#include "tests/frontend/net/net_pair.h"
#include "tools/sim/ball_follower.h"

namespace korvane {
namespace {

using testing::KeyScript;
using testing::NetPair;

// A player who follows the ball (the simulator's ball follower), deciding anew every few frames,
// but looks away now and then (for `distracted` frames of every 500) and steers into a corner. The
// guest sees the court from the far end; its keys are turned into court terms.
KeyScript Follower(NetSide side, int framesPerDecision, int distracted = 200) {
  auto seen = std::make_shared<MatchState>();
  auto follower = std::make_shared<sim::BallFollower>(*seen, framesPerDecision);
  return [=](int64_t frame, const MatchState& state) {
    *seen = side == NetSide::Host ? state : TurnedAround(state);
    follower->Look();
    if ((frame + (side == NetSide::Host ? 0 : 250)) % 500 >= 500 - distracted) {
      return static_cast<testing::Keys>(KeyBit(PlayKey::Left) | KeyBit(PlayKey::Up));
    }
    testing::Keys keys = 0;
    for (unsigned key = 0; key < 8; ++key) {
      if (follower->IsHeld(static_cast<PlayKey>(key)))
        keys |= static_cast<testing::Keys>(1u << key);
    }
    return side == NetSide::Host ? keys : TurnedKeys(keys);
  };
}

// The keys of frame 1, 2, ... that runs hold.
std::vector<testing::Keys> Frames(const std::vector<KeyRun>& runs) {
  std::vector<testing::Keys> frames;
  for (const KeyRun& run : runs)
    frames.insert(frames.end(), static_cast<size_t>(run.frames), run.keys);
  return frames;
}

MatchSettings LoopGame(int16_t loops, uint64_t seed = 99) {
  MatchSettings settings;
  settings.scoreLimit = -1;
  settings.loops = loops;
  settings.progressiveStep = 1;
  settings.speed = 5;
  settings.seed = seed;
  return settings;
}

// Plays a replay again; the first difference from the recording, or "" when there is none.
std::string ReplayDifference(const Replay& replay) {
  MatchReplayer replayer(replay);
  testing::RecordingEffects effects;
  HeadlessView view;
  MatchServices services = replayer.Services(effects, view);
  MatchState state;
  state.options = kDefaultOptions;
  SetMeterBoxes(state);
  replayer.StartMatch(state, services);
  while (!replayer.PlayPass(state, services).matchOver) {
  }
  replayer.EndMatch(state, services);
  const auto& difference = replayer.FirstDifference();
  return difference ? "frame " + std::to_string(difference->frame) + ": " + difference->what : "";
}

// Both games' replays hold the same match, which plays again to the same end.
void ExpectSameMatch(const Replay& host, const Replay& guest) {
  EXPECT_EQ(host.keys, guest.keys);
  EXPECT_EQ(host.farKeys, guest.farKeys);
  EXPECT_EQ(host.points, guest.points);
  EXPECT_EQ(host.end.how, guest.end.how);
  EXPECT_EQ(host.end.frames, guest.end.frames);
  EXPECT_EQ(host.end.playerScore, guest.end.playerScore);
  EXPECT_EQ(host.end.cpuScore, guest.end.cpuScore);
  EXPECT_EQ(host.generatorState, guest.generatorState);
  ASSERT_TRUE(host.generatorSeed);
  EXPECT_EQ(host.generatorSeed, guest.generatorSeed);
  EXPECT_EQ(host.versus, VersusSide::Host);
  EXPECT_EQ(guest.versus, VersusSide::Guest);
  EXPECT_EQ(ReplayDifference(host), "");
  EXPECT_EQ(ReplayDifference(guest), "");
}

// Each flash is one of the match's points, in order, in its colour.
void ExpectFlashedOnce(const testing::NetView& view, const Replay& reference, const char* side) {
  SCOPED_TRACE(side);
  ASSERT_EQ(view.flashes.size(), reference.points.size());
  for (size_t i = 0; i < view.flashes.size(); ++i) {
    EXPECT_EQ(view.flashes[i].playerWon, reference.points[i].playerWon) << "point " << i;
  }
}

// Every frame a game drew shows its own player's keys of that frame.
void ExpectOwnKeysAtOnce(const testing::NetView& view, const std::vector<testing::Keys>& held,
                         int64_t frames, const char* side) {
  SCOPED_TRACE(side);
  std::vector<bool> shown(static_cast<size_t>(frames) + 1);
  for (const testing::NetView::Drawn& drawn : view.drawn) {
    ASSERT_GE(drawn.frame, 1);
    ASSERT_LE(drawn.frame, frames);
    ASSERT_EQ(drawn.ownKeys, held[static_cast<size_t>(drawn.frame - 1)]) << "frame " << drawn.frame;
    shown[static_cast<size_t>(drawn.frame)] = true;
  }
  EXPECT_EQ(std::count(shown.begin() + 1, shown.end(), false), 0) << "frames never drawn";
}

struct LinkCase {
  const char* name;
  uint32_t delayMs;  // each way
  double loss;
};

class OverLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(OverLinks, BothGamesPlayOneMatch) {
  const LinkCase link = GetParam();
  const MatchSettings settings = LoopGame(3000);
  NetPair pair(settings, Follower(NetSide::Host, 2), Follower(NetSide::Guest, 3),
               {link.delayMs, link.loss}, {link.delayMs, link.loss});
  pair.Run();
  ASSERT_TRUE(pair.host.over && pair.guest.over);

  const Replay& host = pair.host.match->Recording();
  const Replay& guest = pair.guest.match->Recording();
  ExpectSameMatch(host, guest);
  EXPECT_EQ(host.end.frames, settings.loops);
  ASSERT_GE(host.points.size(), 4u);
  EXPECT_EQ(Frames(host.keys), pair.host.held);
  EXPECT_EQ(Frames(host.farKeys), pair.guest.held);
  ExpectFlashedOnce(pair.host.view, host, "host");
  ExpectFlashedOnce(pair.guest.view, host, "guest");
  ExpectOwnKeysAtOnce(pair.host.view, pair.host.held, settings.loops, "host");
  ExpectOwnKeysAtOnce(pair.guest.view, pair.guest.held, settings.loops, "guest");
  for (const NetPair::Game* game : {&pair.host, &pair.guest}) {
    EXPECT_EQ(game->match->EndReason().reason, NetEndReason::None);
    EXPECT_LE(game->match->Stats().longestRollback, game->match->LeadFrames());
    EXPECT_EQ(game->view.ends.size(), 1u);
  }
  if (link.delayMs > 0) {
    EXPECT_GT(pair.host.match->Stats().rollbacks, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(NetworkMatch, OverLinks,
                         ::testing::Values(LinkCase{"SameMachine", 0, 0},
                                           LinkCase{"Delay25", 25, 0},
                                           LinkCase{"Delay50Loss5", 50, 0.05},
                                           LinkCase{"Delay75Loss20", 75, 0.2}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace korvane
