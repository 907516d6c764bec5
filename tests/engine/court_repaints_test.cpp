// The court view's repaints: the whole court for the first frame and the first after a flash or a
// pause; otherwise this frame's figures and the last frame's, in that order.
#include "engine/court_repaints.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace korvane {
namespace {

MatchState BallAt(int16_t x, int16_t y, int16_t z) {
  MatchState state;
  state.ball.x = x;
  state.ball.y = y;
  state.ball.z = z;
  state.ball.spriteLeft = static_cast<int16_t>(x - 8);
  state.ball.spriteTop = static_cast<int16_t>(y - 8);
  state.ball.spriteSize = 16;
  return state;
}

bool Holds(const CourtRepaints::Repaint& repaint, const std::array<Box, kFrameFigureCount>& boxes,
           std::size_t from) {
  return std::equal(boxes.begin(), boxes.end(), repaint.boxes.begin() + from);
}

TEST(CourtRepaints, TheFirstFrameAndTheFirstAfterAWholeViewAreShownWhole) {
  CourtRepaints repaints;
  const MatchState first = BallAt(100, 100, 20);
  const MatchState second = BallAt(300, 200, 60);
  const MatchState third = BallAt(500, 400, 120);
  EXPECT_TRUE(repaints.AfterFrame(first).whole);

  const CourtRepaints::Repaint next = repaints.AfterFrame(second);
  EXPECT_FALSE(next.whole);
  EXPECT_TRUE(Holds(next, FrameFigureBoxes(second), 0));
  EXPECT_TRUE(Holds(next, FrameFigureBoxes(first), kFrameFigureCount));

  repaints.WholeNext();  // a flash or the bare court covered the view
  EXPECT_TRUE(repaints.AfterFrame(third).whole);
  const CourtRepaints::Repaint after = repaints.AfterFrame(second);
  EXPECT_FALSE(after.whole);
  EXPECT_TRUE(Holds(after, FrameFigureBoxes(third), kFrameFigureCount));
}

}  // namespace
}  // namespace korvane
