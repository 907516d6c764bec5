// The ball that bounces over the title banner between matches: start, step and frame delay.
#pragma once

#include <cstdint>

#include "engine/services.h"

namespace korvane {

// Top-left corner of the 32 x 32 ball on the 620 x 148 banner, and its step per frame.
struct TitleBall {
  int32_t x = 0;
  int32_t y = 0;
  int32_t dx = 0;
  int32_t dy = 0;

  friend bool operator==(const TitleBall&, const TitleBall&) = default;
};

inline constexpr int kTitleBallSize = 32;

// Four draws in order: x in 0..587, y in 0..115, then steps dx and dy in 1..4.
TitleBall StartTitleBall(RandomSource& random);

// Moves the ball one step; an edge passed reverses that step. Returns the number of bounces (0..2),
// one "Ballhit1" each.
int StepTitleBall(TitleBall& ball);

// The wait after each title frame: 45 ms at speed 1 down to 5 ms at speed 9.
inline int TitleFrameDelayMs(int speed) {
  return 50 - 5 * speed;
}

}  // namespace korvane
