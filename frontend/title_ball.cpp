// The ball that bounces over the title banner between matches: start, step and frame delay.
#include "frontend/title_ball.h"

#include <cmath>

namespace korvane {

namespace {

int32_t WholePart(double value) {
  return static_cast<int32_t>(std::floor(value));
}

}  // namespace

TitleBall StartTitleBall(RandomSource& random) {
  TitleBall ball;
  ball.x = WholePart(random.NextUniform() * 588);
  ball.y = WholePart(random.NextUniform() * 116);
  ball.dx = WholePart(random.NextUniform() * 4) + 1;
  ball.dy = WholePart(random.NextUniform() * 4) + 1;
  return ball;
}

int StepTitleBall(TitleBall& ball) {
  ball.x += ball.dx;
  ball.y += ball.dy;
  int bounces = 0;
  if (ball.x < 1 || ball.x > 587) {
    ball.dx = -ball.dx;
    ++bounces;
  }
  if (ball.y < 1 || ball.y > 115) {
    ball.dy = -ball.dy;
    ++bounces;
  }
  return bounces;
}

}  // namespace korvane
