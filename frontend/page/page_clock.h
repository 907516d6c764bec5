// The page's clock and the single-shot timers it runs: time moves only when the page says so, from
// performance.now() in the browser or from a test's hand.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/services.h"
#include "frontend/one_shot_timer.h"

namespace korvane {

// Milliseconds as the page last gave them (performance.now()); the tick count is their whole part.
class PageClock final : public TickSource {
 public:
  void Set(double nowMs) { now_ = nowMs; }
  double Now() const { return now_; }
  uint32_t TickCount() const override;

 private:
  double now_ = 0;
};

// A single-shot timer on the page's clock. Its callback runs from RunDue, never from Start. A
// timer started from its own callback counts the delay from the time its call was due, not from
// when it ran, so that the passes keep their pace whatever the display's refresh rate: a pass every
// 20 ms runs 50 times a second whether the page is drawn 60 or 144 times a second. When the page
// falls far behind (a stalled or hidden tab), the missed calls are dropped instead of run in a
// burst.
class PageTimer final : public OneShotTimer {
 public:
  // The most the page may lag behind a call and still catch up.
  static constexpr double kLargestLagMs = 100;

  PageTimer(const PageClock& clock, std::function<void()> callback);

  void Start(int delayMs) override;
  void Stop() override { pending_ = false; }

  // Runs the callback while a call is due by the clock's time (it may start the timer again).
  void RunDue();

  // The call in progress holds the page for `ms` of its time (a point flash): the next start
  // counts from the end of that.
  void AddToCallTime(double ms) { callTime_ += ms; }
  // While in a call: the page's time it counts as having run at.
  double CallTime() const { return callTime_; }

  bool Pending() const { return pending_; }
  double DueAt() const { return due_; }
  // Whether the callback is running now.
  bool InCall() const { return inCall_; }

 private:
  const PageClock& clock_;
  std::function<void()> callback_;
  bool pending_ = false;
  bool inCall_ = false;
  double due_ = 0;
  double callTime_ = 0;  // while in a call: the time it counts as having run at
};

}  // namespace korvane
