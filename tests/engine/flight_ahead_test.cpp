// Looking ahead at the ball: the next frame's position is where the ball's own step puts it, and a
// longer flight folds back at the walls as the bounces do.
#include "engine/flight_ahead.h"

#include <gtest/gtest.h>

#include "engine/ball.h"
#include "engine/court_geometry.h"
#include "fakes.h"

namespace korvane {
namespace {

// For every speed and a row of places near and far from both walls, the position after one frame
// is the one MoveBall gives.
TEST(FlightAhead, NextFrameIsWhereTheBallsStepPutsIt) {
  MatchState state;
  state.options = kDefaultOptions;
  testing::RecordingEffects effects;
  testing::ScriptedRandom random;
  for (const int x : {16, 17, 20, 30, 320, 610, 620, 623, 624}) {
    for (int vx = -20; vx <= 20; ++vx) {
      ResetRally(state);
      state.ball.x = static_cast<int16_t>(x);
      state.ball.vx = static_cast<int16_t>(vx);
      state.ball.vz = 1;
      MoveBall(state, random, effects);
      EXPECT_EQ(NextFramePosition(x, vx, 16, 624), state.ball.x) << x << " " << vx;
    }
  }
}

TEST(FlightAhead, ALongFlightFoldsBackAtTheWalls) {
  struct Case {
    double position;
    double folded;
  };
  const Case cases[] = {{320, 320}, {16, 16},   {624, 624}, {630, 618},
                        {10, 22},   {1232, 16}, {-600, 616}};
  for (const Case& c : cases)
    EXPECT_EQ(FoldedBetweenWalls(c.position, 16, 624), c.folded) << c.position;
}

}  // namespace
}  // namespace korvane
