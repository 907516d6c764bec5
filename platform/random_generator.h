// The game's uniform random generator: one Mersenne Twister, seeded once, drawing values in [0, 1).
#pragma once

#include <cstdint>
#include <random>

#include "engine/services.h"

namespace korvane {

class UniformRandom final : public RandomSource {
 public:
  explicit UniformRandom(uint64_t seed) : engine_(seed) {}

  // A seed from the clock and the system's entropy source.
  static uint64_t ClockSeed();

  double NextUniform() override;

 private:
  std::mt19937_64 engine_;
};

}  // namespace korvane
