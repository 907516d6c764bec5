// Stand-ins for the front-end tests: lenient draws and a hand-fired timer, beside the engine's own
// stand-ins for keys, sounds and clock.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/services.h"
#include "frontend/one_shot_timer.h"
#include "tests/engine/service_fakes.h"

namespace korvane::testing {

// Plays back the given draws, then 0.5 forever: for tests that do not count the draws.
class LenientRandom final : public RandomSource {
 public:
  explicit LenientRandom(std::deque<double> draws = {}) : draws_(std::move(draws)) {}
  double NextUniform() override {
    if (draws_.empty()) return 0.5;
    const double value = draws_.front();
    draws_.pop_front();
    return value;
  }

 private:
  std::deque<double> draws_;
};

// Remembers the delay it was started with; the test fires it by hand.
class ManualTimer final : public OneShotTimer {
 public:
  explicit ManualTimer(std::function<void()> callback = {}) : callback_(std::move(callback)) {}
  void Start(int delayMs) override {
    active = true;
    lastDelayMs = delayMs;
    delays.push_back(delayMs);
  }
  void Stop() override { active = false; }
  // Fires as the timer would: it is no longer active, and the owner's callback runs.
  void Fire() {
    active = false;
    if (callback_) callback_();
  }
  bool active = false;
  int lastDelayMs = -1;
  std::vector<int> delays;

 private:
  std::function<void()> callback_;
};

}  // namespace korvane::testing
