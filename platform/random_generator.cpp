// The game's uniform random generator.
#include "platform/random_generator.h"

#include <chrono>

namespace korvane {

uint64_t UniformRandom::ClockSeed() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  std::random_device entropy;
  return static_cast<uint64_t>(now.count()) ^ (static_cast<uint64_t>(entropy()) << 32);
}

double UniformRandom::NextUniform() {
  // The top 53 bits make a double in [0, 1) exactly; never 1.0.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace korvane
