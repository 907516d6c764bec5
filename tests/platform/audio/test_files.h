// Files the audio tests make for themselves: a scratch folder, small wave files and a small XM
// song.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace korvane::testing {

// A fresh, empty folder under the system's temporary folder, removed when the object goes.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A 16-bit mono PCM wave file holding `frames` copies of `value`.
void WriteConstantWave(const std::filesystem::path& path, int16_t value, int32_t frames,
                       int32_t rate = 44100);

void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
std::string ReadBytes(const std::filesystem::path& path);

// A small XM song: one looped square-wave instrument holding a note from the first row on.
std::vector<uint8_t> SmallSong();
void WriteSmallSong(const std::filesystem::path& path);

// Root mean square of a block of samples.
double Rms(std::span<const float> samples);

}  // namespace korvane::testing
