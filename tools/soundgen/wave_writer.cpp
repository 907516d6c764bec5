// Writes mono 16-bit PCM wave files.
#include "tools/soundgen/wave_writer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

namespace korvane::soundgen {
namespace {

// Low byte first, the order wave files use for every number.
void PutU16(std::string& out, uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void PutU32(std::string& out, uint32_t value) {
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}

}  // namespace

std::string FormatMonoWave(std::span<const int16_t> pcm, int32_t rate) {
  const auto dataBytes = static_cast<uint32_t>(pcm.size() * 2);
  std::string out = "RIFF";
  // Counts all bytes after this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data header,
  // then the samples.
  PutU32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, 1);  // mono
  PutU32(out, static_cast<uint32_t>(rate));
  PutU32(out, static_cast<uint32_t>(rate) * 2);
  PutU16(out, 2);   // bytes per frame
  PutU16(out, 16);  // bits per sample
  out += "data";
  PutU32(out, dataBytes);
  // The cast keeps the two's-complement bits, so -1 is written as FF FF.
  for (int16_t value : pcm) PutU16(out, static_cast<uint16_t>(value));
  return out;
}

bool WriteMonoWave(const std::filesystem::path& path, const std::vector<float>& samples,
                   int32_t rate) {
  std::vector<int16_t> pcm;
  pcm.reserve(samples.size());
  for (float sample : samples) {
    // Clamping first keeps the product within ±32767, so the int16_t cast cannot overflow; 0.5
    // becomes 16384 after rounding 16383.5 away from zero.
    pcm.push_back(static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f)));
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << FormatMonoWave(pcm, rate);
  // The stream's state reports a failed open as well as a failed write.
  return static_cast<bool>(file);
}

}  // namespace korvane::soundgen
