// Runs the title animation by the front end's clock: one frame per timer callback.
#include "frontend/title_animator.h"

namespace korvane {

TitleAnimator::TitleAnimator(const MatchState& state, TitleView& view, OneShotTimer& timer)
    : state_(state), view_(view), timer_(timer) {}

// The timer starts at zero delay, so the first frame is drawn from a later OnTimer call and not
// from here.
void TitleAnimator::Begin(RandomSource& random) {
  ball_ = StartTitleBall(random);
  titleRunning_ = true;
  parked_ = false;
  pending_ = Pending::Frame;
  timer_.Start(0);
}

void TitleAnimator::Resume() {
  if (!parked_) return;
  parked_ = false;
  timer_.Start(0);
}

// While a match runs, the callback only parks and leaves the timer stopped. pending_ keeps the
// step that was due, and Resume restarts it.
void TitleAnimator::OnTimer() {
  if (pending_ == Pending::None) return;
  if (view_.MatchRunning()) {
    parked_ = true;
    return;
  }
  if (pending_ == Pending::Frame) {
    PlayFrame();
  } else {
    Finish();
  }
}

void TitleAnimator::PlayFrame() {
  const int bounces = StepTitleBall(ball_);
  for (int i = 0; i < bounces; ++i) view_.PlayBounce();
  view_.ClearTitle();
  view_.DrawTitleBall(ball_);
  // The leave decision is taken after drawing, so a Stop lands after the current frame, and one
  // more tick runs Finish. At speed 5 that tick waits 25 ms.
  const bool leave = view_.QuitRequested() || !titleRunning_;
  pending_ = leave ? Pending::Finish : Pending::Frame;
  timer_.Start(TitleFrameDelayMs(state_.options.speed));
}

void TitleAnimator::Finish() {
  pending_ = Pending::None;
  titleRunning_ = false;
  view_.ClearTitle();
  if (view_.QuitRequested()) view_.CloseWindow();
}

}  // namespace korvane
