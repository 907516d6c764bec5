// The game's uniform random generator.
#include "platform/random_generator.h"

#include <chrono>
#include <sstream>

namespace korvane {

uint64_t UniformRandom::ClockSeed() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  std::random_device entropy;
  return static_cast<uint64_t>(now.count()) ^ (static_cast<uint64_t>(entropy()) << 32);
}

std::optional<UniformRandom> UniformRandom::Restored(std::string_view savedState) {
  // Only the digits and single spaces the standard's text form uses; the stream would skip more.
  for (const char c : savedState) {
    if (!(c == ' ' || (c >= '0' && c <= '9'))) return std::nullopt;
  }
  UniformRandom random(0);
  std::istringstream in{std::string(savedState)};
  in >> random.engine_;
  if (in.fail()) return std::nullopt;
  in >> std::ws;
  if (!in.eof()) return std::nullopt;
  return random;
}

double UniformRandom::NextUniform() {
  ++drawCount_;
  // The top 53 bits make a double in [0, 1) exactly; never 1.0.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

std::string UniformRandom::SavedState() const {
  std::ostringstream out;
  out << engine_;
  return out.str();
}

void UniformRandom::Skip(uint64_t draws) {
  engine_.discard(draws);
  drawCount_ += draws;
}

}  // namespace korvane
