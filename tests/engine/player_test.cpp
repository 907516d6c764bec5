// A person's paddle, at either end: keys, steps, boost energy, reshaping, the clamp and the smash
// charge. The player steers the near paddle; in a versus match a second person steers the far one
// by the same rules, drawn on the far wall with the computer's meter.
#include <gtest/gtest.h>

#include "engine/court_geometry.h"
#include "engine/player.h"
#include "fakes.h"

namespace korvane {
namespace {

using testing::HeldKeys;
using testing::RecordingEffects;

// One end of the court as a person plays it: how its keys are read, its step, and its record.
struct End {
  const char* name;
  void (*read)(MatchState&, const KeyboardState&);
  void (*move)(MatchState&, EffectPlayer&);
  Paddle MatchState::*paddle;
  Paddle MatchState::*other;
  bool near;
};

const End kNear{"near", ReadKeys, MovePlayer, &MatchState::player, &MatchState::cpu, true};
const End kFar{"far", ReadFarKeys, MoveFarPlayer, &MatchState::cpu, &MatchState::player, false};

class PersonPaddleTest : public ::testing::TestWithParam<End> {
 protected:
  PersonPaddleTest() {
    state.options = kDefaultOptions;
    SetMeterBoxes(state);
    ResetRally(state);
  }
  Paddle& paddle() { return state.*GetParam().paddle; }
  // The expected box at this test's end.
  Box AtEnd(Box nearBox, Box farBox) const { return GetParam().near ? nearBox : farBox; }
  void Frame(std::initializer_list<PlayKey> held) {
    keys.held = held;
    GetParam().read(state, keys);
    GetParam().move(state, effects);
  }
  void Frames(int count, std::initializer_list<PlayKey> held) {
    for (int i = 0; i < count; ++i) Frame(held);
  }
  MatchState state;
  HeldKeys keys;
  RecordingEffects effects;
};

// Reading the keys maps each key of play to its own flag of this end's paddle; the other paddle is
// left alone.
TEST_P(PersonPaddleTest, ReadKeysSetsEachFlagFromItsKey) {
  const Paddle other = state.*GetParam().other;
  Frame({PlayKey::Left, PlayKey::Boost, PlayKey::Widen});
  const Paddle& p = paddle();
  EXPECT_EQ(p.keyLeft, 1);
  EXPECT_EQ(p.keyBoost, 1);
  EXPECT_EQ(p.keyWiden, 1);
  EXPECT_EQ(p.keyRight + p.keyUp + p.keyDown + p.keyNarrow + p.keySmash, 0);
  EXPECT_EQ(state.*GetParam().other, other);
}

// Left beats right and up beats down when both arrows of an axis are held. The far paddle's
// rectangle is its projection on the far wall.
TEST_P(PersonPaddleTest, OpposingArrowsLeftAndUpWin) {
  Frame({PlayKey::Left, PlayKey::Right, PlayKey::Up, PlayKey::Down});
  EXPECT_EQ(paddle().velX, -4);
  EXPECT_EQ(paddle().velY, -4);
  EXPECT_EQ(paddle().centerX, 316);
  EXPECT_EQ(paddle().centerY, 236);
  // Far: centre (318.4, 238.4), half-extents 25.6 and 12.8, each edge rounded.
  EXPECT_EQ(paddle().screenRect, AtEnd({252, 204, 380, 268}, {293, 226, 344, 251}));
}

// Against the wall the centre stops at half the width but the chosen step stays in velX.
TEST_P(PersonPaddleTest, ClampStopsThePaddleButKeepsItsStep) {
  Frames(100, {PlayKey::Left, PlayKey::Down});
  EXPECT_EQ(paddle().centerX, 64);
  EXPECT_EQ(paddle().velX, -4);
  EXPECT_EQ(paddle().centerY, 480 - 32);
  EXPECT_EQ(paddle().velY, 4);
  EXPECT_EQ(paddle().screenRect, AtEnd({0, 416, 128, 480}, {192, 310, 243, 336}));
}

// Boost doubles the step and costs 5; regeneration adds 1 below 510 first.
TEST_P(PersonPaddleTest, BoostEnergyDrainsAndRegenerates) {
  Frame({PlayKey::Boost, PlayKey::Right});
  EXPECT_EQ(paddle().boostEnergy, 505);  // no regeneration at 510
  EXPECT_EQ(paddle().velX, 8);
  Frame({PlayKey::Boost});
  EXPECT_EQ(paddle().boostEnergy, 501);  // spent even without an arrow
  EXPECT_EQ(paddle().centerX, 328);
  Frame({});
  EXPECT_EQ(paddle().boostEnergy, 502);
}

// With the store empty, a held boost fires on every fifth frame.
TEST_P(PersonPaddleTest, EmptyStoreBoostsEveryFifthFrame) {
  paddle().boostEnergy = 0;
  std::vector<int> steps;
  for (int i = 0; i < 10; ++i) {
    Frame({PlayKey::Boost, PlayKey::Right});
    steps.push_back(paddle().velX);
  }
  EXPECT_EQ(steps, (std::vector<int>{4, 4, 4, 4, 8, 4, 4, 4, 4, 8}));
  EXPECT_EQ(paddle().boostEnergy, 0);
}

struct ReshapeCase {
  PlayKey key;
  int frames;
  int width;
  int height;
};

// Reshaping keeps width + height at 192 and stops at 64 x 128 and 160 x 32.
TEST_P(PersonPaddleTest, ReshapingKeepsTheSumAndItsLimits) {
  const ReshapeCase cases[] = {{PlayKey::Narrow, 3, 116, 76},
                               {PlayKey::Narrow, 16, 64, 128},
                               {PlayKey::Narrow, 40, 64, 128},
                               {PlayKey::Widen, 8, 160, 32},
                               {PlayKey::Widen, 30, 160, 32}};
  for (const auto& c : cases) {
    ResetRally(state);
    Frames(c.frames, {c.key});
    EXPECT_EQ(paddle().width, c.width) << c.frames;
    EXPECT_EQ(paddle().height, c.height) << c.frames;
  }
  ResetRally(state);
  Frames(5, {PlayKey::Narrow, PlayKey::Widen});
  EXPECT_EQ(paddle().width, 128);
}

// Widening at the wall pushes the centre out in the same frame.
TEST_P(PersonPaddleTest, WideningAtTheWallPushesTheCentre) {
  Frames(100, {PlayKey::Left});
  ASSERT_EQ(paddle().centerX, 64);
  Frame({PlayKey::Widen});
  EXPECT_EQ(paddle().width, 132);
  EXPECT_EQ(paddle().centerX, 66);
  EXPECT_EQ(paddle().screenRect.left, GetParam().near ? 0 : 192);  // the court's or far wall's edge
}

// Holding Space 20 frames fills the meter; the 21st loses the charge with "Miss". The far paddle's
// meter is the computer's, growing down from the top.
TEST_P(PersonPaddleTest, HoldingSmashPastTwentyLosesTheCharge) {
  Frames(20, {PlayKey::Smash});
  EXPECT_EQ(paddle().smashCharge, 20);
  EXPECT_EQ(paddle().smashBar, AtEnd({10, 470, 25, 10}, {615, 10, 630, 470}));
  EXPECT_TRUE(effects.played.empty());
  Frame({PlayKey::Smash});
  EXPECT_EQ(paddle().smashCharge, -42);
  EXPECT_EQ(paddle().smashBar.bottom, GetParam().near ? 470 : 10);
  EXPECT_EQ(effects.played, (std::vector<std::string>{"Miss"}));
  // Held while recovering, the charge climbs by 2 a frame and reaches 0 after 21 frames.
  Frame({PlayKey::Smash});
  EXPECT_EQ(paddle().smashCharge, -40);
  Frames(20, {PlayKey::Smash});
  EXPECT_EQ(paddle().smashCharge, 0);
  Frame({PlayKey::Smash});
  EXPECT_EQ(paddle().smashCharge, 1);
  EXPECT_EQ(paddle().smashBar.bottom, GetParam().near ? 447 : 33);
}

// A one-frame tap charges 1, loses it on release, and recovers in two frames.
TEST_P(PersonPaddleTest, TappedSmashIsLostAndRecovers) {
  std::vector<int> charges;
  Frame({PlayKey::Smash});
  charges.push_back(paddle().smashCharge);
  for (int i = 0; i < 3; ++i) {
    Frame({});
    charges.push_back(paddle().smashCharge);
  }
  EXPECT_EQ(charges, (std::vector<int>{1, -2, -1, 0}));
  EXPECT_EQ(effects.played, (std::vector<std::string>{"Miss"}));
  EXPECT_EQ(paddle().smashBar.bottom, GetParam().near ? 470 : 10);
}

// With sounds off, a lost charge plays nothing.
TEST_P(PersonPaddleTest, LostChargeIsSilentWithSoundsOff) {
  state.options.soundsOn = 0;
  Frame({PlayKey::Smash});
  Frame({});
  EXPECT_EQ(paddle().smashCharge, -2);
  EXPECT_TRUE(effects.played.empty());
}

INSTANTIATE_TEST_SUITE_P(BothEnds, PersonPaddleTest, ::testing::Values(kNear, kFar),
                         [](const ::testing::TestParamInfo<End>& end) {
                           return std::string(end.param.name);
                         });

}  // namespace
}  // namespace korvane
