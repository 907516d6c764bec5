// The page's clock and its single-shot timers.
#include "frontend/page/page_clock.h"

#include <cmath>

namespace korvane {

// Negative times count as tick 0. The whole part passes through 64 bits before being cut to 32, so
// it wraps: 4294967297.5 ms gives tick 1.
uint32_t PageClock::TickCount() const {
  return static_cast<uint32_t>(static_cast<uint64_t>(std::floor(std::fmax(now_, 0.0))));
}

PageTimer::PageTimer(const PageClock& clock, std::function<void()> callback)
    : clock_(clock), callback_(std::move(callback)) {}

void PageTimer::Start(int delayMs) {
  const double from = inCall_ ? callTime_ : clock_.Now();
  due_ = from + delayMs;
  pending_ = true;
}

void PageTimer::RunDue() {
  // pending_ is cleared before the call, so a Start from the callback that is already due runs
  // again in this same loop.
  while (pending_ && due_ <= clock_.Now()) {
    pending_ = false;
    // Due at 1000 with now at 1150 lags 150 ms, more than 100, so the call counts as run at 1150.
    const bool farBehind = clock_.Now() - due_ > kLargestLagMs;
    callTime_ = farBehind ? clock_.Now() : due_;
    inCall_ = true;
    callback_();
    inCall_ = false;
  }
}

}  // namespace korvane
