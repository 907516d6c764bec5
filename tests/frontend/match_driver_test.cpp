// The pass scheduler: one pass per callback, the frame delay between passes, pause waits for
// events.
#include "frontend/match_driver.h"

#include <gtest/gtest.h>

#include "engine/court_geometry.h"
#include "engine/headless_view.h"
#include "tests/frontend/fakes.h"

namespace korvane {
namespace {

using testing::FakeClock;
using testing::HeldKeys;
using testing::LenientRandom;
using testing::ManualTimer;
using testing::RecordingEffects;

TEST(PlanAfterPass, FollowsWhatThePassDid) {
  EXPECT_EQ(PlanAfterPass({true, 20, false}), (PassPlan{AfterPass::NextPass, 20}));
  EXPECT_EQ(PlanAfterPass({true, 4, true}), (PassPlan{AfterPass::EndMatch, 4}));
  EXPECT_EQ(PlanAfterPass({false, 0, true}), (PassPlan{AfterPass::EndMatch, 0}));
  EXPECT_EQ(PlanAfterPass({false, 0, false}), (PassPlan{AfterPass::WaitForEvent, 0}));
}

class MatchDriverTest : public ::testing::Test {
 protected:
  MatchDriverTest() {
    state.options = kDefaultOptions;
    SetMeterBoxes(state);
    state.scoreLimit = -1;
    state.loopsLeft = 3;
    driver.SetOnEnded([this] { ++endedCalls; });
  }

  MatchState state;
  HeldKeys keys;
  LenientRandom random;
  RecordingEffects effects;
  FakeClock clock;
  HeadlessView view;
  MatchServices services{keys, random, effects, clock, view};
  EngineMatch match{services};
  ManualTimer timer;
  MatchDriver driver{state, timer};
  int endedCalls = 0;
};

// A loop game of three frames: the first pass comes at once, each next one after 40 - 4 * speed ms,
// and the end sequence after the last frame's delay.
TEST_F(MatchDriverTest, LoopGamePlaysEachFrameAfterTheFrameDelay) {
  driver.Begin(match);
  EXPECT_TRUE(driver.Running());
  EXPECT_EQ(timer.lastDelayMs, 0);
  for (int pass = 0; pass < 3; ++pass) {
    driver.OnTimer();
    EXPECT_EQ(timer.lastDelayMs, 20);
  }
  EXPECT_EQ(view.framesDrawn, 3);
  EXPECT_TRUE(view.ends.empty());
  EXPECT_EQ(view.loopLine, "Loops left: 0");
  driver.OnTimer();
  EXPECT_EQ(view.ends.size(), 1u);
  EXPECT_EQ(endedCalls, 1);
  EXPECT_FALSE(driver.Running());
}

// A speed changed between passes sets the very next delay.
TEST_F(MatchDriverTest, SpeedChangeAppliesToTheNextDelay) {
  state.loopsLeft = 10;
  driver.Begin(match);
  driver.OnTimer();
  EXPECT_EQ(timer.lastDelayMs, 20);
  state.options.speed = 9;
  driver.OnTimer();
  EXPECT_EQ(timer.lastDelayMs, 4);
  state.options.speed = 1;
  driver.OnTimer();
  EXPECT_EQ(timer.lastDelayMs, 36);
}

// A paused pass plays nothing and waits for a menu command instead of passing again.
TEST_F(MatchDriverTest, PauseWaitsForAnEventAndStopEndsWithoutAFrame) {
  state.loopsLeft = 10;
  driver.Begin(match);
  driver.OnTimer();
  state.paused = 1;
  const auto startsBefore = timer.delays.size();
  driver.OnTimer();
  EXPECT_TRUE(driver.WaitingForEvent());
  EXPECT_EQ(timer.delays.size(), startsBefore);
  EXPECT_EQ(view.framesDrawn, 1);
  driver.OnTimer();  // a stray callback while waiting changes nothing
  EXPECT_EQ(view.framesDrawn, 1);
  state.gameOver = 1;
  driver.Wake();
  EXPECT_EQ(timer.lastDelayMs, 0);
  driver.OnTimer();  // the paused pass makes the end test
  EXPECT_EQ(view.framesDrawn, 1);
  EXPECT_EQ(timer.lastDelayMs, 0);
  driver.OnTimer();
  EXPECT_EQ(view.ends.size(), 1u);
  EXPECT_EQ(state.paused, 0);
  EXPECT_EQ(state.gameOver, 0);
  EXPECT_EQ(state.loopsLeft, 9);
}

TEST_F(MatchDriverTest, ResumeAfterPausePlaysAgain) {
  state.loopsLeft = 10;
  driver.Begin(match);
  state.paused = 1;
  driver.OnTimer();
  EXPECT_TRUE(driver.WaitingForEvent());
  state.paused = 0;
  driver.Wake();
  driver.OnTimer();
  EXPECT_EQ(view.framesDrawn, 1);
  EXPECT_EQ(timer.lastDelayMs, 20);
}

// A quit request finishes the pass in progress, then the match ends with its statistics.
TEST_F(MatchDriverTest, QuitEndsTheMatchAfterTheCurrentPass) {
  state.loopsLeft = 10;
  driver.Begin(match);
  driver.OnTimer();
  state.quitRequested = 1;
  driver.Wake();  // not waiting: no extra pass is scheduled
  driver.OnTimer();
  EXPECT_EQ(view.framesDrawn, 2);
  driver.OnTimer();
  EXPECT_EQ(view.ends.size(), 1u);
  EXPECT_EQ(state.quitRequested, 1);
}

TEST_F(MatchDriverTest, StatisticsCountTheTimeSpent) {
  state.loopsLeft = 1;
  driver.Begin(match);
  clock.now += 125400;
  driver.OnTimer();
  driver.OnTimer();
  ASSERT_EQ(view.ends.size(), 1u);
  EXPECT_EQ(view.ends[0].timeSpent, "2min 5s");
  EXPECT_EQ(view.ends[0].winner, "-");
}

// A replay watched faster waits the frame delay divided by its pace.
TEST_F(MatchDriverTest, PaceDividesTheFrameDelay) {
  state.loopsLeft = 10;
  driver.SetPace(4);
  driver.Begin(match);
  driver.OnTimer();
  EXPECT_EQ(timer.lastDelayMs, 5);
  driver.SetPace(2);
  driver.OnTimer();
  EXPECT_EQ(timer.lastDelayMs, 10);
  EXPECT_EQ(view.framesDrawn, 2);
}

}  // namespace
}  // namespace korvane
