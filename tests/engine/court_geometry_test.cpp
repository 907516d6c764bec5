// Court geometry: the depth frame's rounding, the far-wall projection and the serve position.
#include "engine/court_geometry.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

struct DepthCase {
  int z;
  Box expected;
};

// The cross-section is (z, round(0.75z))-(640-z, round(480-0.75z)), halves to even.
TEST(DepthFrameAt, RoundsHalvesToEven) {
  const DepthCase cases[] = {
      {0, {0, 0, 640, 480}},      {96, {96, 72, 544, 408}}, {192, {192, 144, 448, 336}},
      {2, {2, 2, 638, 478}},      {6, {6, 4, 634, 476}},    {-3, {-3, -2, 643, 482}},
      {206, {206, 154, 434, 326}}};
  for (const auto& c : cases) {
    EXPECT_EQ(DepthFrameAt(c.z).AsBox(), c.expected) << "z=" << c.z;
  }
}

// The computer's paddle maps to 0.4 of its court rectangle plus (192, 144), rounded half-even.
TEST(FarWallRect, ProjectsOntoTheFarWall) {
  Paddle paddle;
  paddle.centerX = 320;
  paddle.centerY = 240;
  paddle.width = 128;
  paddle.height = 64;
  EXPECT_EQ(FarWallRect(paddle), (Box{294, 227, 346, 253}));
  paddle.centerX = 64;
  EXPECT_EQ(FarWallRect(paddle).left, 192);
  paddle.centerX = 640 - 80;
  paddle.centerY = 480 - 16;
  paddle.width = 160;
  paddle.height = 32;
  EXPECT_EQ(FarWallRect(paddle), (Box{384, 323, 448, 336}));
}

TEST(ResetRally, ServesFromTheMiddleAndKeepsScoresAndDirection) {
  MatchState state;
  state.player.score = 30;
  state.cpu.score = 20;
  state.ball.vz = -1;
  state.ball.vx = 5;
  state.player.scored = 1;
  state.cpu.keySmash = 1;
  state.cpu.smashCharge = 12;
  state.player.keyLeft = 1;
  ResetRally(state);
  EXPECT_EQ(state.pointValue, 10);
  for (const Paddle* paddle : {&state.player, &state.cpu}) {
    EXPECT_EQ(paddle->centerX, 320);
    EXPECT_EQ(paddle->centerY, 240);
    EXPECT_EQ(paddle->width, 128);
    EXPECT_EQ(paddle->height, 64);
    EXPECT_EQ(paddle->boostEnergy, 510);
    EXPECT_EQ(paddle->smashCharge, 0);
    EXPECT_EQ(paddle->scored, 0);
    EXPECT_EQ(paddle->keySmash, 0);
  }
  EXPECT_EQ(state.ball.x, 320);
  EXPECT_EQ(state.ball.y, 240);
  EXPECT_EQ(state.ball.z, 96);
  EXPECT_EQ(state.ball.vx, 0);
  EXPECT_EQ(state.ball.vz, -1);  // the serve direction is the loop's business
  EXPECT_EQ(state.player.score, 30);
  EXPECT_EQ(state.cpu.score, 20);
  EXPECT_EQ(state.player.keyLeft, 1);  // sampled afresh next frame
}

TEST(Saturation, ClampsBeyondSixteenBits) {
  EXPECT_EQ(SaturateToInt16(40000.0), 32767);
  EXPECT_EQ(SaturateToInt16(-40000.0), -32768);
  EXPECT_EQ(SaturateToInt16(-12.0), -12);
  EXPECT_EQ(SaturatingAdd16(32760, 10), 32767);
  EXPECT_EQ(SaturatingAdd16(-32760, -10), -32768);
}

}  // namespace
}  // namespace korvane
