// Writes mono 16-bit PCM wave files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace korvane::soundgen {

// Samples in -1..1 (clipped beyond); false when the file cannot be written.
bool WriteMonoWave(const std::filesystem::path& path, const std::vector<float>& samples,
                   int32_t rate);

}  // namespace korvane::soundgen
