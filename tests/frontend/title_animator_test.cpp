// The title ball and its animation loop: start draws, bounces, frame delay, parking and quitting.
#include "frontend/title_animator.h"

#include <gtest/gtest.h>

#include "tests/frontend/fakes.h"

namespace korvane {
namespace {

using testing::LenientRandom;
using testing::ManualTimer;

TEST(TitleBall, StartsFromFourDrawsInOrder) {
  LenientRandom random({0.0, 0.0, 0.0, 0.999999});
  EXPECT_EQ(StartTitleBall(random), (TitleBall{0, 0, 1, 4}));
  LenientRandom high({0.999999, 0.999999, 0.5, 0.25});
  EXPECT_EQ(StartTitleBall(high), (TitleBall{587, 115, 3, 2}));
}

// A start at 0 moves into range on the first step without a bounce.
TEST(TitleBall, StartAtZeroDoesNotBounce) {
  TitleBall ball{0, 0, 1, 1};
  EXPECT_EQ(StepTitleBall(ball), 0);
  EXPECT_EQ(ball, (TitleBall{1, 1, 1, 1}));
}

// At 587 with step 4 the ball is drawn at 591 and its step reverses.
TEST(TitleBall, BouncesOnceAtTheRightEdge) {
  TitleBall ball{587, 50, 4, 1};
  EXPECT_EQ(StepTitleBall(ball), 1);
  EXPECT_EQ(ball, (TitleBall{591, 51, -4, 1}));
  EXPECT_EQ(StepTitleBall(ball), 0);
  EXPECT_EQ(ball.x, 587);
}

TEST(TitleBall, CornerBouncesTwice) {
  TitleBall ball{586, 114, 3, 3};
  EXPECT_EQ(StepTitleBall(ball), 2);
  EXPECT_EQ(ball, (TitleBall{589, 117, -3, -3}));
}

TEST(TitleBall, FrameDelayFollowsSpeed) {
  EXPECT_EQ(TitleFrameDelayMs(1), 45);
  EXPECT_EQ(TitleFrameDelayMs(5), 25);
  EXPECT_EQ(TitleFrameDelayMs(9), 5);
}

class RecordingTitleView final : public TitleView {
 public:
  void ClearTitle() override { ++clears; }
  void DrawTitleBall(const TitleBall& ball) override { drawn.push_back(ball); }
  void PlayBounce() override { ++bounces; }
  bool MatchRunning() const override { return matchRunning; }
  bool QuitRequested() const override { return quitRequested; }
  void CloseWindow() override { ++closes; }
  int clears = 0, bounces = 0, closes = 0;
  bool matchRunning = false;
  bool quitRequested = false;
  std::vector<TitleBall> drawn;
};

class TitleAnimatorTest : public ::testing::Test {
 protected:
  TitleAnimatorTest() { state.options = kDefaultOptions; }
  MatchState state;
  RecordingTitleView view;
  ManualTimer timer;
  TitleAnimator animator{state, view, timer};
  LenientRandom random{{0.0, 0.0, 0.0, 0.0}};
};

TEST_F(TitleAnimatorTest, EachFrameMovesDrawsAndWaitsBySpeed) {
  animator.Begin(random);
  EXPECT_EQ(timer.lastDelayMs, 0);
  animator.OnTimer();
  ASSERT_EQ(view.drawn.size(), 1u);
  EXPECT_EQ(view.drawn.back(), (TitleBall{1, 1, 1, 1}));
  EXPECT_EQ(timer.lastDelayMs, 25);
  state.options.speed = 9;
  animator.OnTimer();
  EXPECT_EQ(timer.lastDelayMs, 5);
  EXPECT_EQ(view.clears, 2);
}

// A quit request is seen after the frame: the banner is cleared and the window closes.
TEST_F(TitleAnimatorTest, QuitLeavesTheLoopAndClosesTheWindow) {
  animator.Begin(random);
  animator.OnTimer();
  view.quitRequested = true;
  animator.OnTimer();
  EXPECT_EQ(view.drawn.size(), 2u);
  EXPECT_EQ(view.closes, 0);
  animator.OnTimer();
  EXPECT_EQ(view.closes, 1);
  EXPECT_FALSE(animator.Active());
}

// Play clears titleRunning; the loop parks while the match runs, then finishes its frame and ends.
TEST_F(TitleAnimatorTest, ParksDuringAMatchThenFinishesItsFrame) {
  animator.Begin(random);
  animator.OnTimer();
  animator.Stop();
  view.matchRunning = true;
  animator.OnTimer();
  EXPECT_EQ(view.drawn.size(), 1u);
  view.matchRunning = false;
  const auto startsBefore = timer.delays.size();
  animator.Resume();
  EXPECT_EQ(timer.delays.size(), startsBefore + 1);
  animator.OnTimer();
  EXPECT_EQ(view.drawn.size(), 2u);
  animator.OnTimer();
  EXPECT_FALSE(animator.Active());
  EXPECT_EQ(view.closes, 0);
  const int clearsAfter = view.clears;
  animator.OnTimer();  // nothing more happens
  EXPECT_EQ(view.clears, clearsAfter);
}

// Quit during a match: after the match the parked animation closes the window.
TEST_F(TitleAnimatorTest, QuitDuringAMatchClosesAfterTheMatch) {
  animator.Begin(random);
  animator.OnTimer();
  animator.Stop();
  view.matchRunning = true;
  animator.OnTimer();
  view.quitRequested = true;
  view.matchRunning = false;
  animator.Resume();
  animator.OnTimer();
  animator.OnTimer();
  EXPECT_EQ(view.closes, 1);
}

TEST_F(TitleAnimatorTest, BouncesPlayOneSoundEach) {
  LenientRandom corner({586.5 / 588, 114.5 / 116, 0.5, 0.5});
  animator.Begin(corner);
  animator.OnTimer();
  EXPECT_EQ(view.bounces, 2);
}

}  // namespace
}  // namespace korvane
