// The ball: wall bounces, sprite and depth frame, returns, spin, depth speed, smashes and misses.
#include <gtest/gtest.h>

#include "engine/ball.h"
#include "engine/court_geometry.h"
#include "engine/opponents.h"
#include "fakes.h"

namespace korvane {
namespace {

using testing::PlaceBall;
using testing::RecordingEffects;
using testing::ScriptedRandom;
using Sounds = std::vector<std::string>;

class BallTest : public ::testing::Test {
 protected:
  BallTest() {
    state.options = kDefaultOptions;
    ResetRally(state);
    state.player.screenRect = {256, 208, 384, 272};
  }
  void Place(int x, int y, int z, int vx, int vy, int vz) {
    PlaceBall(state.ball, x, y, z, vx, vy, vz);
  }
  void Move() { MoveBall(state, random, effects); }
  MatchState state;
  ScriptedRandom random;
  RecordingEffects effects;
};

struct WallCase {
  int x, y, vx, vy;
  int endX, endY, endVx, endVy;
  int bounces;
};

// A wall reflects the position about 16 or 624 (16 or 464) and reverses the speed, once per axis.
TEST_F(BallTest, WallsReflectPositionAndSpeed) {
  const WallCase cases[] = {
      {20, 240, -4, 0, 16, 240, 4, 0, 1},     {628, 240, -4, 0, 624, 240, 4, 0, 1},
      {20, 240, -6, 0, 18, 240, 6, 0, 1},     {620, 240, 7, 0, 621, 240, -7, 0, 1},
      {320, 20, 0, -4, 320, 16, 0, 4, 1},     {320, 460, 0, 4, 320, 464, 0, -4, 1},
      {18, 18, -5, -5, 19, 19, 5, 5, 2},      {320, 240, 3, 3, 323, 243, 3, 3, 0},
  };
  for (const auto& c : cases) {
    effects.played.clear();
    Place(c.x, c.y, 96, c.vx, c.vy, 1);
    Move();
    EXPECT_EQ(state.ball.x, c.endX) << c.x << "," << c.y;
    EXPECT_EQ(state.ball.y, c.endY) << c.x << "," << c.y;
    EXPECT_EQ(state.ball.vx, c.endVx);
    EXPECT_EQ(state.ball.vy, c.endVy);
    EXPECT_EQ(effects.played, Sounds(c.bounces, "Ballhit1"));
  }
}

struct SpriteCase {
  int x, y, z;
  int size, left, top;
  Box depth;
};

// Sprite side round(32 - z/10) up to 32, placed at round(z + s x - n/2), round(s y + 0.75 z - n/2).
TEST_F(BallTest, SpriteAndDepthFrameFollowTheDepth) {
  const SpriteCase cases[] = {
      {320, 240, 96, 22, 309, 229, {96, 72, 544, 408}},
      {320, 240, 5, 32, 304, 224, {5, 4, 635, 476}},
      {100, 100, 15, 30, 95, 92, {15, 11, 625, 469}},
      {30, 30, 32, 29, 44, 36, {32, 24, 608, 456}},  // 44.5 and 36.5 round to even
      {16, 16, 192, 13, 192, 144, {192, 144, 448, 336}},
      {320, 240, 205, 12, 314, 234, {205, 154, 435, 326}},
      {320, 240, 206, 11, 314, 234, {206, 154, 434, 326}},
      {101, 240, 64, 26, 132, 227, {64, 48, 576, 432}},
  };
  for (const auto& c : cases) {
    state.player.screenRect = {0, 0, 640, 480};
    state.cpu.width = 640;  // nothing misses here
    state.cpu.height = 480;
    Place(c.x, c.y, c.z, 0, 0, 0);
    Move();
    EXPECT_EQ(state.ball.spriteSize, c.size) << "z " << c.z;
    EXPECT_EQ(state.ball.spriteLeft, c.left) << "z " << c.z;
    EXPECT_EQ(state.ball.spriteTop, c.top) << "z " << c.z;
    EXPECT_EQ(state.depthFrame.AsBox(), c.depth) << "z " << c.z;
  }
  Place(320, 240, -7, 0, 0, 0);
  Move();
  EXPECT_EQ(state.ball.spriteSize, 32);  // never above 32 beyond the near end
}

// On the edge of the player's rectangle the ball is returned; one pixel outside it is missed,
// and a miss changes nothing but the flag.
TEST_F(BallTest, NearEndEdgeIsReturnedAndMissChangesOnlyTheFlag) {
  state.progressiveStep = 2;
  Place(256, 272, 1, 0, 0, -1);
  Move();
  EXPECT_EQ(state.cpu.scored, 0);
  EXPECT_EQ(state.ball.z, 0);  // returned at exactly 0: stays there this frame
  EXPECT_EQ(state.ball.vz, 1);
  EXPECT_EQ(state.pointValue, 12);
  EXPECT_EQ(effects.played, Sounds{"Ballhit2"});

  effects.played.clear();
  Place(255, 240, 2, -1, 0, -3);
  Move();
  EXPECT_EQ(state.cpu.scored, 1);
  EXPECT_EQ(state.player.scored, 0);
  EXPECT_EQ(state.ball.z, -1);
  EXPECT_EQ(state.ball.vz, -3);
  EXPECT_EQ(state.ball.x, 254);
  EXPECT_EQ(state.pointValue, 12);
  EXPECT_TRUE(effects.played.empty());
}

// The far-end test uses the computer's court centre and size, edges included.
TEST_F(BallTest, FarEndEdgeIsReturnedAndMissSetsPlayerScored) {
  state.cpu.centerX = 100;
  state.cpu.centerY = 300;
  Place(164, 332, 191, 0, 0, 1);
  ScriptedRandom none;
  MoveBall(state, none, effects);
  EXPECT_EQ(state.player.scored, 0);
  EXPECT_EQ(state.ball.z, 192);
  EXPECT_EQ(state.ball.vz, -1);

  Place(165, 300, 190, 0, 0, 3);
  MoveBall(state, none, effects);
  EXPECT_EQ(state.player.scored, 1);
  EXPECT_EQ(state.ball.z, 193);
}

struct SpeedCase {
  int before;
  int after;
};

// A normal return gives floor(0.9 v + 0.1) of the reversed speed: slower from the player,
// unchanged up to 8 from the computer.
TEST_F(BallTest, NormalReturnSpeedTable) {
  const SpeedCase towardsComputer[] = {{1, 1},   {2, 1},   {3, 2},   {10, 9},  {11, 10},
                                       {12, 10}, {13, 11}, {21, 19}, {22, 19}, {23, 20}};
  for (const auto& c : towardsComputer) {
    EXPECT_EQ(NormalReturnSpeed(static_cast<int16_t>(c.before)), c.after) << c.before;
  }
  const SpeedCase towardsPlayer[] = {{-1, -1},   {-8, -8},   {-9, -8},   {-10, -9},
                                     {-18, -17}, {-19, -17}, {-28, -26}, {-29, -26}};
  for (const auto& c : towardsPlayer) {
    EXPECT_EQ(NormalReturnSpeed(static_cast<int16_t>(c.before)), c.after) << c.before;
  }
  // Through a whole return: the player at -2 sends +1; the computer at 9 sends -8.
  Place(320, 240, 2, 0, 0, -2);
  Move();
  EXPECT_EQ(state.ball.vz, 1);
  Place(320, 240, 190, 0, 0, 9);
  Move();
  EXPECT_EQ(state.ball.vz, -8);
}

struct SmashCase {
  int charge;
  int nearSpeed;  // leaving the player, hit at -3
  int farSpeed;   // leaving the computer, hit at +3
};

// A smash adds floor(charge / 7) to the speed away from the paddle, plays "Ballhit3" and turns the
// charge into -2 x charge; the computer's smash is disarmed.
TEST_F(BallTest, SmashAddsChargeOverSevenAndPenalisesTheCharge) {
  const SmashCase cases[] = {{1, 3, -3}, {5, 3, -3}, {6, 3, -3}, {7, 4, -4},
                             {13, 4, -4}, {14, 5, -5}, {20, 5, -5}};
  for (const auto& c : cases) {
    effects.played.clear();
    state.player.smashCharge = static_cast<int16_t>(c.charge);
    Place(320, 240, 1, 0, 0, -3);
    Move();
    EXPECT_EQ(state.ball.vz, c.nearSpeed) << "charge " << c.charge;
    EXPECT_EQ(state.player.smashCharge, -2 * c.charge);

    state.cpu.smashCharge = static_cast<int16_t>(c.charge);
    state.cpu.keySmash = 1;
    Place(320, 240, 190, 0, 0, 3);
    Move();
    EXPECT_EQ(state.ball.vz, c.farSpeed) << "charge " << c.charge;
    EXPECT_EQ(state.cpu.smashCharge, -2 * c.charge);
    EXPECT_EQ(state.cpu.keySmash, 0);
    EXPECT_EQ(effects.played, (Sounds{"Ballhit3", "Ballhit3"}));
  }
}

struct SpinCase {
  int versus;
  int hard;
  int cpuVelX;
  int vx;
  int expected;
};

// The far return adds a quarter of the paddle's move, rounded half to even; the hard computer
// standing still adds 1 away from zero. A person at the far end (a versus match) returns as the
// player does whatever the hard option says, and no draw is made for a ball with no sideways speed.
TEST_F(BallTest, FarSpinRounding) {
  const SpinCase cases[] = {
      {0, 1, 10, 0, 2},  {0, 1, 10, 1, 4},  {0, 1, 10, -1, 2},  {0, 1, 10, 2, 4},
      {0, 1, 5, 0, 1},   {0, 1, -5, 0, -1}, {0, 1, -10, 0, -2}, {0, 0, 4, 3, 4},
      {0, 0, -8, 0, -2}, {0, 1, 0, 3, 4},   {0, 1, 0, -3, -4},  {1, 1, 0, 3, 3},
      {1, 1, 0, -3, -3}, {1, 1, 0, 0, 0},   {1, 1, 8, 1, 3},    {1, 0, -4, 0, -1},
  };
  for (const auto& c : cases) {
    ResetRally(state);
    state.versus = static_cast<uint8_t>(c.versus);
    state.options.hardCpu = static_cast<uint8_t>(c.hard);
    state.cpu.velX = c.cpuVelX;
    state.cpu.velY = 4;
    Place(320, 240, 190, c.vx, 0, 3);
    Move();
    EXPECT_EQ(state.ball.vx, c.expected)
        << "versus " << c.versus << " vel " << c.cpuVelX << " vx " << c.vx;
    EXPECT_EQ(state.ball.vy, 1);
  }
  EXPECT_EQ(random.drawn, 0);
}

// The hard computer standing still sends a ball with no sideways speed off at 1 - floor(3 r),
// one draw per axis, horizontal first.
TEST_F(BallTest, HardComputerStandingStillDrawsPerStillAxis) {
  state.options.hardCpu = 1;
  state.cpu.velX = 0;
  state.cpu.velY = 0;
  ScriptedRandom draws{0.0, 0.9};
  Place(320, 240, 190, 0, 0, 3);
  MoveBall(state, draws, effects);
  EXPECT_EQ(state.ball.vx, 1);
  EXPECT_EQ(state.ball.vy, -1);
  EXPECT_EQ(draws.drawn, 2);

  ScriptedRandom middle{0.5};
  Place(320, 240, 190, 2, 0, 3);
  MoveBall(state, middle, effects);
  EXPECT_EQ(state.ball.vx, 3);
  EXPECT_EQ(state.ball.vy, 0);
  EXPECT_EQ(middle.drawn, 1);
}

// A tour opponent standing still speeds the ball up only when its style says so; the hard computer
// option plays no part in its returns.
TEST_F(BallTest, OpponentsStandingSpinFollowsTheirStyle) {
  for (int number = 1; number <= kOpponentCount; ++number) {
    for (const uint8_t hard : {uint8_t{0}, uint8_t{1}}) {
      ResetRally(state);
      state.opponent = static_cast<uint8_t>(number);
      state.options.hardCpu = hard;
      state.cpu.velX = 0;
      state.cpu.velY = 4;
      ScriptedRandom draws;
      Place(320, 240, 190, 3, 0, 3);
      MoveBall(state, draws, effects);
      const bool standing = OpponentNumbered(number)->standingSpin;
      EXPECT_EQ(state.ball.vx, standing ? 4 : 3) << OpponentNumbered(number)->name;
      EXPECT_EQ(state.ball.vy, 1);
      EXPECT_EQ(draws.drawn, 0);
    }
  }
}

// The player's spin adds its move / 4 exactly.
TEST_F(BallTest, PlayerSpinAddsAQuarterOfTheMove) {
  state.player.velX = -8;
  state.player.velY = 4;
  Place(320, 240, 1, 1, -1, -1);
  Move();
  EXPECT_EQ(state.ball.vx, -1);
  EXPECT_EQ(state.ball.vy, 0);
}

// Beyond the 16-bit range values saturate instead of wrapping.
TEST_F(BallTest, SixteenBitLimitsSaturate) {
  state.pointValue = 32766;
  state.progressiveStep = 3;
  state.player.screenRect = {-32768, -32768, 32767, 32767};
  Place(320, 240, 1, 32767, 0, -32767);
  state.player.velX = 8;
  Move();
  EXPECT_EQ(state.pointValue, 32767);
  EXPECT_EQ(state.ball.vx, -32765);  // bounced at 32767, then +2 of spin
  EXPECT_GT(state.ball.vz, 0);
}

}  // namespace
}  // namespace korvane
