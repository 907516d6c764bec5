// Court geometry: saturating stores, the projection into the tunnel, the meters and the serve position.
#include "engine/court_geometry.h"

#include <limits>

namespace korvane {

namespace {

// Truncates in-range values toward zero, so callers round or floor first; out-of-range values
// clamp, e.g. 40000.0 as int16_t gives 32767.
template <typename Int>
Int Saturate(double value) {
  constexpr double kLowest = static_cast<double>(std::numeric_limits<Int>::min());
  constexpr double kHighest = static_cast<double>(std::numeric_limits<Int>::max());
  if (!(value >= kLowest)) return std::numeric_limits<Int>::min();  // also catches NaN
  if (value > kHighest) return std::numeric_limits<Int>::max();
  return static_cast<Int>(value);
}

// Leaves the paddle's screen box, meters and other keys as they were; boost energy starts at 510.
void ServePaddle(Paddle& paddle) {
  paddle.centerX = 320;
  paddle.centerY = 240;
  paddle.velX = 0;
  paddle.velY = 0;
  paddle.width = 128;
  paddle.height = 64;
  paddle.scored = 0;
  paddle.smashCharge = 0;
  paddle.boostEnergy = 510;
  paddle.keySmash = 0;
}

}  // namespace

int16_t SaturateToInt16(double value) { return Saturate<int16_t>(value); }

int32_t SaturateToInt32(double value) { return Saturate<int32_t>(value); }

// Summing in double cannot overflow, e.g. 32000 + 1000 gives 33000, stored as 32767.
int16_t SaturatingAdd16(int16_t a, int32_t b) {
  return SaturateToInt16(static_cast<double>(a) + static_cast<double>(b));
}

// z = 96 gives corners (96, 72) and (544, 408).
DepthFrame DepthFrameAt(int z) {
  DepthFrame frame;
  frame.corner[0] = {z, SaturateToInt32(RoundHalfEven(0.75 * z))};
  frame.corner[1] = {640 - z, SaturateToInt32(RoundHalfEven(480 - 0.75 * z))};
  return frame;
}

// Scales by 0.4 about the court's centre: a 128 x 64 paddle at (320, 240) gives the box 294, 227,
// 346, 253.
Box FarWallRect(const Paddle& paddle) {
  const double centerX = paddle.centerX / 2.5 + 192;
  const double centerY = paddle.centerY / 2.5 + 144;
  return {SaturateToInt32(RoundHalfEven(centerX - paddle.width / 5.0)),
          SaturateToInt32(RoundHalfEven(centerY - paddle.height / 5.0)),
          SaturateToInt32(RoundHalfEven(centerX + paddle.width / 5.0)),
          SaturateToInt32(RoundHalfEven(centerY + paddle.height / 5.0))};
}

// Keeps each smash bar's bottom, the edge that moves with the charge.
void SetMeterBoxes(MatchState& state) {
  state.player.smashBar = {10, 470, 25, state.player.smashBar.bottom};
  state.player.boostLamp = {35, 455, 70, 470};
  state.cpu.smashBar = {615, 10, 630, state.cpu.smashBar.bottom};
  state.cpu.boostLamp = {570, 10, 605, 25};
}

// The ball's depth speed is not reset; z = 96 lies halfway to the far wall.
void ResetRally(MatchState& state) {
  state.pointValue = 10;
  ServePaddle(state.player);
  ServePaddle(state.cpu);
  state.ball.vx = 0;
  state.ball.vy = 0;
  state.ball.x = 320;
  state.ball.y = 240;
  state.ball.z = 96;
}

}  // namespace korvane
