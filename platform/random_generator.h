// The game's uniform random generator: one Mersenne Twister, seeded once, drawing values in [0, 1).
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "engine/services.h"

namespace korvane {

class UniformRandom final : public RandomSource {
 public:
  explicit UniformRandom(uint64_t seed) : engine_(seed), seed_(seed) {}

  // The generator made with `seed` once `drawn` values have been drawn from it: the same on every
  // build, since the standard fixes both the seeding and the outputs.
  static UniformRandom Seeded(uint64_t seed, uint64_t drawn);

  // A seed from the clock and the system's entropy source.
  static uint64_t ClockSeed();

  // A generator in the state SavedState wrote, or nothing when the text is not such a state.
  static std::optional<UniformRandom> Restored(std::string_view savedState);

  double NextUniform() override;

  // The engine's whole state in the standard library's text form: a generator restored from it
  // draws exactly what this one draws next.
  std::string SavedState() const;

  // Draws taken from this generator since it was made, skipped ones included.
  uint64_t DrawCount() const { return drawCount_; }

  // The seed this generator was made with; nothing for one restored from a saved state.
  std::optional<uint64_t> Seed() const { return seed_; }

  // Moves on as if `draws` values had been drawn.
  void Skip(uint64_t draws);

 private:
  std::mt19937_64 engine_;
  std::optional<uint64_t> seed_;
  uint64_t drawCount_ = 0;
};

}  // namespace korvane
