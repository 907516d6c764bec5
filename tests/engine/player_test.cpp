// The player's paddle: keys, steps, boost energy, reshaping, the clamp and the smash charge.
#include <gtest/gtest.h>

#include "engine/court_geometry.h"
#include "engine/player.h"
#include "fakes.h"

namespace korvane {
namespace {

using testing::HeldKeys;
using testing::RecordingEffects;

class PlayerTest : public ::testing::Test {
 protected:
  PlayerTest() {
    state.options = kDefaultOptions;
    SetMeterBoxes(state);
    ResetRally(state);
  }
  void Frame(std::initializer_list<PlayKey> held) {
    keys.held = held;
    ReadKeys(state, keys);
    MovePlayer(state, effects);
  }
  void Frames(int count, std::initializer_list<PlayKey> held) {
    for (int i = 0; i < count; ++i) Frame(held);
  }
  MatchState state;
  HeldKeys keys;
  RecordingEffects effects;
};

// ReadKeys maps each key of play to its own flag.
TEST_F(PlayerTest, ReadKeysSetsEachFlagFromItsKey) {
  Frame({PlayKey::Left, PlayKey::Boost, PlayKey::Widen});
  const Paddle& p = state.player;
  EXPECT_EQ(p.keyLeft, 1);
  EXPECT_EQ(p.keyBoost, 1);
  EXPECT_EQ(p.keyWiden, 1);
  EXPECT_EQ(p.keyRight + p.keyUp + p.keyDown + p.keyNarrow + p.keySmash, 0);
}

// Left beats right and up beats down when both arrows of an axis are held.
TEST_F(PlayerTest, OpposingArrowsLeftAndUpWin) {
  Frame({PlayKey::Left, PlayKey::Right, PlayKey::Up, PlayKey::Down});
  EXPECT_EQ(state.player.velX, -4);
  EXPECT_EQ(state.player.velY, -4);
  EXPECT_EQ(state.player.centerX, 316);
  EXPECT_EQ(state.player.centerY, 236);
  EXPECT_EQ(state.player.screenRect, (Box{252, 204, 380, 268}));
}

// Against the wall the centre stops at half the width but the chosen step stays in velX.
TEST_F(PlayerTest, ClampStopsThePaddleButKeepsItsStep) {
  Frames(100, {PlayKey::Left, PlayKey::Down});
  EXPECT_EQ(state.player.centerX, 64);
  EXPECT_EQ(state.player.velX, -4);
  EXPECT_EQ(state.player.centerY, 480 - 32);
  EXPECT_EQ(state.player.velY, 4);
  EXPECT_EQ(state.player.screenRect, (Box{0, 416, 128, 480}));
}

// Boost doubles the step and costs 5; regeneration adds 1 below 510 first.
TEST_F(PlayerTest, BoostEnergyDrainsAndRegenerates) {
  Frame({PlayKey::Boost, PlayKey::Right});
  EXPECT_EQ(state.player.boostEnergy, 505);  // no regeneration at 510
  EXPECT_EQ(state.player.velX, 8);
  Frame({PlayKey::Boost});
  EXPECT_EQ(state.player.boostEnergy, 501);  // spent even without an arrow
  EXPECT_EQ(state.player.centerX, 328);
  Frame({});
  EXPECT_EQ(state.player.boostEnergy, 502);
}

// With the store empty, a held boost fires on every fifth frame.
TEST_F(PlayerTest, EmptyStoreBoostsEveryFifthFrame) {
  state.player.boostEnergy = 0;
  std::vector<int> steps;
  for (int i = 0; i < 10; ++i) {
    Frame({PlayKey::Boost, PlayKey::Right});
    steps.push_back(state.player.velX);
  }
  EXPECT_EQ(steps, (std::vector<int>{4, 4, 4, 4, 8, 4, 4, 4, 4, 8}));
  EXPECT_EQ(state.player.boostEnergy, 0);
}

struct ReshapeCase {
  PlayKey key;
  int frames;
  int width;
  int height;
};

// Reshaping keeps width + height at 192 and stops at 64 x 128 and 160 x 32.
TEST_F(PlayerTest, ReshapingKeepsTheSumAndItsLimits) {
  const ReshapeCase cases[] = {{PlayKey::Narrow, 3, 116, 76},
                               {PlayKey::Narrow, 16, 64, 128},
                               {PlayKey::Narrow, 40, 64, 128},
                               {PlayKey::Widen, 8, 160, 32},
                               {PlayKey::Widen, 30, 160, 32}};
  for (const auto& c : cases) {
    ResetRally(state);
    Frames(c.frames, {c.key});
    EXPECT_EQ(state.player.width, c.width) << c.frames;
    EXPECT_EQ(state.player.height, c.height) << c.frames;
  }
  ResetRally(state);
  Frames(5, {PlayKey::Narrow, PlayKey::Widen});
  EXPECT_EQ(state.player.width, 128);
}

// Widening at the wall pushes the centre out in the same frame.
TEST_F(PlayerTest, WideningAtTheWallPushesTheCentre) {
  Frames(100, {PlayKey::Left});
  ASSERT_EQ(state.player.centerX, 64);
  Frame({PlayKey::Widen});
  EXPECT_EQ(state.player.width, 132);
  EXPECT_EQ(state.player.centerX, 66);
  EXPECT_EQ(state.player.screenRect.left, 0);
}

// Holding Space 20 frames fills the meter; the 21st loses the charge with "Miss".
TEST_F(PlayerTest, HoldingSmashPastTwentyLosesTheCharge) {
  Frames(20, {PlayKey::Smash});
  EXPECT_EQ(state.player.smashCharge, 20);
  EXPECT_EQ(state.player.smashBar, (Box{10, 470, 25, 10}));
  EXPECT_TRUE(effects.played.empty());
  Frame({PlayKey::Smash});
  EXPECT_EQ(state.player.smashCharge, -42);
  EXPECT_EQ(state.player.smashBar.bottom, 470);
  EXPECT_EQ(effects.played, (std::vector<std::string>{"Miss"}));
  // Held while recovering, the charge climbs by 2 a frame and reaches 0 after 21 frames.
  Frame({PlayKey::Smash});
  EXPECT_EQ(state.player.smashCharge, -40);
  Frames(20, {PlayKey::Smash});
  EXPECT_EQ(state.player.smashCharge, 0);
  Frame({PlayKey::Smash});
  EXPECT_EQ(state.player.smashCharge, 1);
}

// A one-frame tap charges 1, loses it on release, and recovers in two frames.
TEST_F(PlayerTest, TappedSmashIsLostAndRecovers) {
  std::vector<int> charges;
  Frame({PlayKey::Smash});
  charges.push_back(state.player.smashCharge);
  for (int i = 0; i < 3; ++i) {
    Frame({});
    charges.push_back(state.player.smashCharge);
  }
  EXPECT_EQ(charges, (std::vector<int>{1, -2, -1, 0}));
  EXPECT_EQ(effects.played, (std::vector<std::string>{"Miss"}));
  EXPECT_EQ(state.player.smashBar.bottom, 470);
}

// With sounds off, a lost charge plays nothing.
TEST_F(PlayerTest, LostChargeIsSilentWithSoundsOff) {
  state.options.soundsOn = 0;
  Frame({PlayKey::Smash});
  Frame({});
  EXPECT_EQ(state.player.smashCharge, -2);
  EXPECT_TRUE(effects.played.empty());
}

}  // namespace
}  // namespace korvane
