// Stand-ins for the engine's services: scripted draws, beside the keys, sounds and clock.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/match_state.h"
#include "engine/services.h"
#include "tests/engine/service_fakes.h"

namespace korvane::testing {

// Puts the ball at (x, y, z) moving by (vx, vy, vz) a frame.
inline void PlaceBall(Ball& ball, int x, int y, int z, int vx, int vy, int vz) {
  ball.x = static_cast<int16_t>(x);
  ball.y = static_cast<int16_t>(y);
  ball.z = static_cast<int16_t>(z);
  ball.vx = static_cast<int16_t>(vx);
  ball.vy = static_cast<int16_t>(vy);
  ball.vz = static_cast<int16_t>(vz);
}

// Hands out the draws it was given, in order; a draw beyond them fails the test.
class ScriptedRandom : public RandomSource {
 public:
  ScriptedRandom() = default;
  ScriptedRandom(std::initializer_list<double> values) : values_(values) {}
  void Add(double value) { values_.push_back(value); }
  double NextUniform() override {
    ++drawn;
    if (values_.empty()) {
      ADD_FAILURE() << "unexpected random draw #" << drawn;
      return 0.5;
    }
    const double value = values_.front();
    values_.pop_front();
    return value;
  }
  size_t left() const { return values_.size(); }
  int drawn = 0;

 private:
  std::deque<double> values_;
};

}  // namespace korvane::testing
