// Writes mono 16-bit PCM wave files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace korvane::soundgen {

// The whole file's bytes for these 16-bit samples at `rate` frames per second.
std::string FormatMonoWave(std::span<const int16_t> pcm, int32_t rate);

// Samples in -1..1 (clipped beyond); false when the file cannot be written.
bool WriteMonoWave(const std::filesystem::path& path, const std::vector<float>& samples,
                   int32_t rate);

}  // namespace korvane::soundgen
