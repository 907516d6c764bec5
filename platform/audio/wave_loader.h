// Reads a wave file and converts it to the output's format: interleaved stereo float at a given
// rate.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace korvane {

// The decoded, converted samples; nothing when the file is missing or not a wave SDL can read.
std::optional<std::vector<float>> LoadWaveForOutput(const std::filesystem::path& path,
                                                    int32_t rate);

}  // namespace korvane
