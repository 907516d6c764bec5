// Files the audio tests make for themselves.
#include "tests/platform/audio/test_files.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>

#include "tools/soundgen/wave_writer.h"
#include "tools/xm/xm_module.h"

namespace korvane::testing {

ScratchFolder::ScratchFolder() {
  // The process id plus this counter keeps each name unique within a run and across test processes
  // running at once. The post-increment makes the first folder end in -0.
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("korvane-audio-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  // Clears anything left from an earlier process that had the same id. Both calls throw on
  // failure.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void WriteConstantWave(const std::filesystem::path& path, int16_t value, int32_t frames,
                       int32_t rate) {
  const std::vector<int16_t> pcm(static_cast<size_t>(frames), value);
  WriteBytes(path, soundgen::FormatMonoWave(pcm, rate));
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  // Truncating replaces any earlier contents. If the file cannot be opened, nothing is written and
  // nothing is reported.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  // A missing or unreadable file gives an empty string.
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> SmallSong() {
  xm::Module module;
  module.name = "test";
  module.channels = 2;
  module.order = {0};
  xm::Pattern pattern(16, 2);
  pattern.At(0, 0) = xm::Cell{49, 1, 0x50, 0, 0};
  module.patterns.push_back(pattern);

  xm::Instrument square;
  square.name = "square";
  // One square period: 32 samples at +12000, then 32 at -12000.
  for (int i = 0; i < 64; ++i) square.sample.data.push_back(i < 32 ? 12000 : -12000);
  square.sample.loop = xm::LoopType::Forward;
  square.sample.loopLength = 64;
  // The frequency passed is scaled by 64, the number of samples in one looped period.
  xm::TuneSample(square.sample, 261.63 * 64);
  module.instruments.push_back(square);
  return xm::Serialize(module);
}

void WriteSmallSong(const std::filesystem::path& path) {
  const std::vector<uint8_t> bytes = SmallSong();
  WriteBytes(path, std::string(bytes.begin(), bytes.end()));
}

double Rms(std::span<const float> samples) {
  // An empty block gives 0 instead of dividing by zero.
  if (samples.empty()) return 0.0;
  double sum = 0.0;
  // Sums in double. For {0.5, -0.5} the sum is 0.5, the mean 0.25, and the root 0.5.
  for (float s : samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

}  // namespace korvane::testing
