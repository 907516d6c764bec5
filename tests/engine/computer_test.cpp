// The computer's paddle: tracking dead zone, reshaping, boost, the smash decision and its draws.
#include <gtest/gtest.h>

#include "engine/computer.h"
#include "engine/court_geometry.h"
#include "fakes.h"

namespace korvane {
namespace {

using testing::RecordingEffects;
using testing::ScriptedRandom;

class ComputerTest : public ::testing::Test {
 protected:
  ComputerTest() {
    state.options = kDefaultOptions;
    SetMeterBoxes(state);
    ResetRally(state);
    state.ball.vz = -1;  // away from the computer: only the second-thoughts draw
  }
  // One frame with the ball at (x, y) and second thoughts that never clear the smash.
  void Frame(int x, int y) {
    state.ball.x = static_cast<int16_t>(x);
    state.ball.y = static_cast<int16_t>(y);
    ScriptedRandom random{0.5};
    MoveComputer(state, random, effects);
  }
  MatchState state;
  RecordingEffects effects;
};

struct TrackCase {
  int hard;
  int ballX;
  int velX;
  int centerX;
};

// A ball within 8 pixels of the centre leaves the paddle still; beyond, it steps by 4 (5 when hard),
// and beyond the edge zone it boosts a second step.
TEST_F(ComputerTest, TracksOutsideTheDeadZoneAndBoostsBeyondTheEdge) {
  const TrackCase cases[] = {
      {0, 312, 0, 320},  {0, 311, -4, 316}, {0, 328, 0, 320},  {0, 329, 4, 324},
      {1, 311, -5, 315}, {0, 250, -8, 312}, {1, 250, -10, 310}, {1, 400, 10, 330},
  };
  for (const auto& c : cases) {
    ResetRally(state);
    state.ball.vz = -1;
    state.options.hardCpu = static_cast<uint8_t>(c.hard);
    Frame(c.ballX, 240);
    EXPECT_EQ(state.cpu.velX, c.velX) << "hard " << c.hard << " x " << c.ballX;
    EXPECT_EQ(state.cpu.centerX, c.centerX) << "hard " << c.hard << " x " << c.ballX;
    EXPECT_EQ(state.cpu.velY, 0);
  }
}

// With the ball at its centre the computer neither moves, boosts nor reshapes.
TEST_F(ComputerTest, BallAtTheCentreChangesNothing) {
  for (int i = 0; i < 5; ++i) Frame(320, 240);
  EXPECT_EQ(state.cpu.centerX, 320);
  EXPECT_EQ(state.cpu.width, 128);
  EXPECT_EQ(state.cpu.boostEnergy, 510);
  EXPECT_EQ(state.cpu.screenRect, (Box{294, 227, 346, 253}));
}

// Out of reach sideways it grows wider; out of reach up and down it grows taller.
TEST_F(ComputerTest, ReshapesTowardsTheBall) {
  Frame(400, 240);
  EXPECT_EQ(state.cpu.width, 132);
  EXPECT_EQ(state.cpu.height, 60);
  ResetRally(state);
  Frame(320, 300);
  EXPECT_EQ(state.cpu.width, 124);
  EXPECT_EQ(state.cpu.height, 68);
  ResetRally(state);
  Frame(400, 300);  // both axes: the two steps cancel
  EXPECT_EQ(state.cpu.width, 128);
}

// A boost on both axes in one frame costs 5 once; regeneration comes first.
TEST_F(ComputerTest, BoostCostsFiveOncePerFrame) {
  state.cpu.boostEnergy = 100;
  Frame(600, 450);
  EXPECT_EQ(state.cpu.boostEnergy, 96);
  EXPECT_EQ(state.cpu.velX, 8);
  EXPECT_EQ(state.cpu.velY, 8);
  state.cpu.boostEnergy = 4;  // 5 after regeneration: still enough
  Frame(600, 450);
  EXPECT_EQ(state.cpu.boostEnergy, 0);
  Frame(600, 450);
  EXPECT_EQ(state.cpu.boostEnergy, 1);
  EXPECT_EQ(state.cpu.velX, 4);
}

struct ArmCase {
  int hard;
  int z;
  double decisionDraw;
  bool armed;
};

// The smash is armed when the ball's frames to arrive t <= 20 - floor(K r), K = 15 or 6.
TEST_F(ComputerTest, SmashDecisionUsesTheDrawnThreshold) {
  const ArmCase cases[] = {
      {0, 172, 0.0, true},          {0, 172, 1.0 / 15, false},   {0, 172, 0.0666, true},
      {1, 172, 1.0 / 6 - 1e-9, true}, {1, 172, 1.0 / 6, false},  {1, 177, 0.999, true},
      {0, 186, 0.999, true},        {0, 185, 0.999, false},
  };
  for (const auto& c : cases) {
    ResetRally(state);
    state.options.hardCpu = static_cast<uint8_t>(c.hard);
    state.ball.z = static_cast<int16_t>(c.z);
    state.ball.vz = 1;
    ScriptedRandom random{c.decisionDraw, 0.5};
    MoveComputer(state, random, effects);
    EXPECT_EQ(state.cpu.keySmash, c.armed ? 1 : 0) << "hard " << c.hard << " z " << c.z;
    EXPECT_EQ(state.cpu.smashCharge, c.armed ? 1 : 0);
    EXPECT_EQ(random.drawn, 2);
  }
}

// No decision draw while the ball flies away, while armed or while recovering.
TEST_F(ComputerTest, DecisionDrawOnlyWhenItCanArm) {
  struct Case {
    int vz;
    uint8_t armed;
    int16_t charge;
  };
  for (const Case c : {Case{-3, 0, 0}, Case{2, 1, 4}, Case{2, 0, -6}}) {
    ResetRally(state);
    state.ball.z = 190;
    state.ball.vz = static_cast<int16_t>(c.vz);
    state.cpu.keySmash = c.armed;
    state.cpu.smashCharge = c.charge;
    ScriptedRandom random{0.5};
    MoveComputer(state, random, effects);
    EXPECT_EQ(random.drawn, 1) << "vz " << c.vz;
  }
}

// Second thoughts (r * 30 < 1, or r * 60 < 1 when hard) can drop a smash armed this very frame.
TEST_F(ComputerTest, SecondThoughtsDropTheSmash) {
  state.ball.z = 180;
  state.ball.vz = 1;
  ScriptedRandom random{0.0, 0.0};
  MoveComputer(state, random, effects);
  EXPECT_EQ(state.cpu.keySmash, 0);
  EXPECT_EQ(state.cpu.smashCharge, 0);
  EXPECT_TRUE(effects.played.empty());

  // A charge of 5 given up: "Miss" and five times two frames of recovery.
  state.cpu.keySmash = 1;
  state.cpu.smashCharge = 5;
  state.options.hardCpu = 1;
  ScriptedRandom dropHard{1.0 / 60 - 1e-9};
  state.ball.vz = -1;
  MoveComputer(state, dropHard, effects);
  EXPECT_EQ(state.cpu.keySmash, 0);
  EXPECT_EQ(state.cpu.smashCharge, -10);
  EXPECT_EQ(effects.played, (std::vector<std::string>{"Miss"}));

  ScriptedRandom keepHard{1.0 / 60};
  state.cpu.keySmash = 1;
  state.cpu.smashCharge = 5;
  MoveComputer(state, keepHard, effects);
  EXPECT_EQ(state.cpu.smashCharge, 6);
}

// Armed with the ball 20 frames away and kept, the charge arrives at 20 with a full meter;
// one more frame loses it.
TEST_F(ComputerTest, ChargeArrivesFullAndIsLostPastTwenty) {
  state.ball.vz = 1;
  for (int z = 172; z < 192; ++z) {
    state.ball.z = static_cast<int16_t>(z);
    ScriptedRandom random;
    if (!state.cpu.keySmash) random.Add(0.0);
    random.Add(0.5);
    MoveComputer(state, random, effects);
  }
  EXPECT_EQ(state.cpu.smashCharge, 20);
  EXPECT_EQ(state.cpu.smashBar, (Box{615, 10, 630, 470}));
  ScriptedRandom random{0.5};
  MoveComputer(state, random, effects);
  EXPECT_EQ(state.cpu.smashCharge, -42);
  EXPECT_EQ(state.cpu.keySmash, 0);
  EXPECT_EQ(state.cpu.smashBar.bottom, 10);
  EXPECT_EQ(effects.played, (std::vector<std::string>{"Miss"}));
}

// Against the left wall the far-wall rectangle starts at the far wall's left edge.
TEST_F(ComputerTest, ClampedAtTheWallProjectsToTheFarWallEdge) {
  for (int i = 0; i < 100; ++i) Frame(16, 240);
  EXPECT_EQ(state.cpu.centerX, state.cpu.width / 2);
  EXPECT_EQ(state.cpu.screenRect.left, 192);
  EXPECT_LT(state.cpu.velX, 0);
}

}  // namespace
}  // namespace korvane
