// The game's uniform random generator.
#include "platform/random_generator.h"

#include <chrono>
#include <sstream>

#include "platform/mersenne_state.h"

namespace korvane {

uint64_t UniformRandom::ClockSeed() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  std::random_device entropy;
  return static_cast<uint64_t>(now.count()) ^ (static_cast<uint64_t>(entropy()) << 32);
}

UniformRandom UniformRandom::Seeded(uint64_t seed, uint64_t drawn) {
  UniformRandom random(seed);
  random.Skip(drawn);
  return random;
}

std::optional<UniformRandom> UniformRandom::Restored(std::string_view savedState) {
  // Only the digits and single spaces the standard's text form uses; the stream would skip more.
  for (const char c : savedState) {
    if (!(c == ' ' || (c >= '0' && c <= '9'))) return std::nullopt;
  }
  UniformRandom random(0);
  random.seed_.reset();
  std::istringstream in{std::string(savedState)};
#if defined(_LIBCPP_VERSION)
  // LLVM's library reads only the last values made: the words and position are turned into them.
  MersenneWords buffer{};
  for (uint64_t& word : buffer) in >> word;
  uint64_t position = 0;
  in >> position;
  if (in.fail() || position > static_cast<uint64_t>(kMersenneWords)) return std::nullopt;
  std::ostringstream last;
  for (const uint64_t word : LastMadeWords(buffer, static_cast<int>(position))) last << word << ' ';
  std::istringstream made{last.str()};
  made >> random.engine_;
  if (made.fail()) return std::nullopt;
#else
  in >> random.engine_;
  if (in.fail()) return std::nullopt;
#endif
  in >> std::ws;
  if (!in.eof()) return std::nullopt;
  return random;
}

double UniformRandom::NextUniform() {
  ++drawCount_;
  // The top 53 bits make a double in [0, 1) exactly; never 1.0.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

// LLVM's library writes the last values made, without a position: with the position past them,
// that is GCC's form too.
std::string UniformRandom::SavedState() const {
  std::ostringstream out;
  out << engine_;
#if defined(_LIBCPP_VERSION)
  out << ' ' << kMersenneWords;
#endif
  return out.str();
}

void UniformRandom::Skip(uint64_t draws) {
  engine_.discard(draws);
  drawCount_ += draws;
}

}  // namespace korvane
