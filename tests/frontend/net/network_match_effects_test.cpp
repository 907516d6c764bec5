// Points and effects follow the match both games agree on. The far paddle's person moves in the
// last frames before the ball arrives, too late for the host to know in time: a point the host
// guessed is never flashed nor heard, and the return it did not guess is heard when agreed; a
// return the host guessed wrongly is cut short and the point flashed and heard once.
#include <gtest/gtest.h>

#include "engine/headless_view.h"
#include "frontend/net/network_match.h"
#include "tests/frontend/net/net_pair.h"

namespace korvane {
namespace {

using testing::KeyScript;
using testing::NetPair;

// A seed whose serve goes to the far end: the ball comes to the guest's paddle in frame 96.
uint64_t SeedServingFar() {
  for (uint64_t seed = 1;; ++seed) {
    if (UniformRandom(seed).NextUniform() >= 0.5) return seed;
  }
}

MatchSettings ShortGame() {
  return {-1, 150, 0, 5, SeedServingFar()};
}

// The guest holds Left for `left` frames from frame 10 (4 pixels a frame), then `last` in frame 95.
KeyScript GuestMoves(int left, HeldKeys last) {
  return [=](int64_t frame, const MatchState&) {
    if (frame >= 10 && frame < 10 + left) return KeyBit(PlayKey::Left);
    return frame == 95 ? last : HeldKeys{0};
  };
}

KeyScript Still() {
  return [](int64_t, const MatchState&) { return HeldKeys{0}; };
}

// Whether the match played on one machine with these keys scores in frame 96.
bool PointInFrame96(const KeyScript& guest) {
  MatchState state;
  state.options = kDefaultOptions;
  const MatchSettings settings = ShortGame();
  state.scoreLimit = settings.scoreLimit;
  state.loopsLeft = settings.loops;
  SetMeterBoxes(state);
  FrameKeys near;
  FrameKeys far;
  UniformRandom random(settings.seed);
  testing::RecordingEffects effects;
  testing::FakeClock clock;
  HeadlessView view;
  MatchServices services{near, random, effects, clock, view, &far};
  StartMatch(state, services);
  for (int64_t frame = 1; frame <= 96; ++frame) {
    far.held = guest(frame, state);
    PlayPass(state, services);
  }
  return !view.points.empty();
}

size_t Count(const std::vector<std::string>& log, const std::string& name) {
  return static_cast<size_t>(std::count(log.begin(), log.end(), name));
}

// 75 ms each way: when the host plays frame 96 it has the guest's keys up to about frame 92.
NetPair Across75ms(KeyScript guest) {
  return NetPair(ShortGame(), Still(), std::move(guest), {75, 0}, {75, 0});
}

// The guest stands 4 pixels short of the ball, and steps under it in frame 95.
TEST(NetworkMatchEffects, AGuessedPointIsNeitherFlashedNorHeard) {
  const KeyScript steps = GuestMoves(17, KeyBit(PlayKey::Right));
  ASSERT_TRUE(PointInFrame96(GuestMoves(17, 0)));
  ASSERT_FALSE(PointInFrame96(steps));

  NetPair pair = Across75ms(steps);
  pair.Run();
  ASSERT_TRUE(pair.host.over && pair.guest.over);
  EXPECT_TRUE(pair.host.match->Recording().points.empty());
  EXPECT_TRUE(pair.host.view.flashes.empty());
  const std::vector<std::string>& heard = pair.host.effects.log;
  EXPECT_EQ(Count(heard, "Score1") + Count(heard, "Score2"), 0u);
  // The return the host did not guess is heard when agreed, and nothing is cut.
  EXPECT_EQ(Count(heard, "Ballhit2"), 1u);
  EXPECT_EQ(Count(heard, "cut"), 0u);
}

// The guest's paddle just covers the ball, and steps away in frame 95.
TEST(NetworkMatchEffects, AGuessedReturnIsCutShortAndThePointShownOnce) {
  const KeyScript stepsAway = GuestMoves(16, KeyBit(PlayKey::Left));
  ASSERT_FALSE(PointInFrame96(GuestMoves(16, 0)));
  ASSERT_TRUE(PointInFrame96(stepsAway));

  NetPair pair = Across75ms(stepsAway);
  pair.Run();
  ASSERT_TRUE(pair.host.over && pair.guest.over);
  ASSERT_EQ(pair.host.match->Recording().points.size(), 1u);
  ASSERT_EQ(pair.host.view.flashes.size(), 1u);
  EXPECT_TRUE(pair.host.view.flashes[0].playerWon);
  const std::vector<std::string>& heard = pair.host.effects.log;
  const auto guessedReturn = std::find(heard.begin(), heard.end(), "Ballhit2");
  ASSERT_NE(guessedReturn, heard.end());
  EXPECT_EQ(std::vector<std::string>(guessedReturn, guessedReturn + 3),
            (std::vector<std::string>{"Ballhit2", "cut", "Score1"}));
  EXPECT_EQ(Count(heard, "Score1"), 1u);
  // The guest knew its own keys: it heard no return, and its one point sound.
  EXPECT_EQ(Count(pair.guest.effects.log, "Ballhit2"), 0u);
  EXPECT_EQ(pair.guest.view.flashes.size(), 1u);
  EXPECT_GT(pair.host.match->Stats().rollbacks, 0);
}

}  // namespace
}  // namespace korvane
