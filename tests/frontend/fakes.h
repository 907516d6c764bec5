// Stand-ins for the game's services in the front-end tests: keys, draws, sounds, clock, timer.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/match_view.h"
#include "engine/services.h"
#include "frontend/one_shot_timer.h"

namespace korvane::testing {

class NoKeys final : public KeyboardState {
 public:
  bool IsHeld(PlayKey) const override { return false; }
};

// Plays back the given draws, then 0.5 forever.
class ScriptedRandom final : public RandomSource {
 public:
  explicit ScriptedRandom(std::deque<double> draws = {}) : draws_(std::move(draws)) {}
  double NextUniform() override {
    ++drawn;
    if (draws_.empty()) return 0.5;
    const double value = draws_.front();
    draws_.pop_front();
    return value;
  }
  int drawn = 0;

 private:
  std::deque<double> draws_;
};

class RecordedEffects final : public EffectPlayer {
 public:
  void PlayEffect(std::string_view name) override { played.emplace_back(name); }
  std::vector<std::string> played;
};

class ManualClock final : public TickSource {
 public:
  uint32_t TickCount() const override { return now; }
  uint32_t now = 1000;
};

// Remembers the delay it was started with; the test fires it by hand.
class ManualTimer final : public OneShotTimer {
 public:
  void Start(int delayMs) override {
    active = true;
    lastDelayMs = delayMs;
    delays.push_back(delayMs);
  }
  void Stop() override { active = false; }
  bool active = false;
  int lastDelayMs = -1;
  std::vector<int> delays;
};

}  // namespace korvane::testing
