// Runs a match by the front end's clock: one pass per timer callback, the frame delay between.
#include "frontend/match_driver.h"

namespace korvane {

// matchOver is checked first, so a match that ends during a pause still ends. It ends after the
// frame delay when a frame was played, and at once when none was. A pass that plays no frame and
// does not end the match waits for Wake instead of the timer.
PassPlan PlanAfterPass(const PassResult& result) {
  if (result.matchOver) return {AfterPass::EndMatch, result.framePlayed ? result.delayMs : 0};
  if (!result.framePlayed) return {AfterPass::WaitForEvent, 0};
  return {AfterPass::NextPass, result.delayMs};
}

MatchDriver::MatchDriver(MatchState& state, OneShotTimer& timer) : state_(state), timer_(timer) {}

// The timer starts at 0 ms, so the first pass runs as soon as the events already queued are
// handled.
void MatchDriver::Begin(MatchPlay& play) {
  play_ = &play;
  running_ = true;
  play_->Start(state_);
  pending_ = Pending::Pass;
  timer_.Start(0);
}

// With nothing pending or while paused, a timer callback does nothing.
void MatchDriver::OnTimer() {
  switch (pending_) {
    case Pending::Pass:
      RunPass();
      break;
    case Pending::End:
      Finish();
      break;
    case Pending::None:
    case Pending::WaitForEvent:
      break;
  }
}

// Wake does nothing unless the driver is paused, so the pass schedule is left alone.
void MatchDriver::Wake() {
  if (pending_ != Pending::WaitForEvent) return;
  pending_ = Pending::Pass;
  timer_.Start(0);
}

void MatchDriver::RunPass() {
  const PassPlan plan = PlanAfterPass(play_->Pass(state_));
  switch (plan.next) {
    case AfterPass::NextPass:
      pending_ = Pending::Pass;
      // Integer division by the pace: a 25 ms delay at pace 4 waits 6 ms.
      timer_.Start(plan.delayMs / pace_);
      break;
    case AfterPass::EndMatch:
      pending_ = Pending::End;
      timer_.Start(plan.delayMs / pace_);
      break;
    case AfterPass::WaitForEvent:
      pending_ = Pending::WaitForEvent;
      break;
  }
}

// The play is dropped and running_ cleared before onEnded_, so the callback already sees the match
// as ended.
void MatchDriver::Finish() {
  pending_ = Pending::None;
  play_->End(state_);
  play_ = nullptr;
  running_ = false;
  if (onEnded_) onEnded_();
}

}  // namespace korvane
