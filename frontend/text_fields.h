// Splitting a one-line record file into its comma-separated fields and reading whole numbers.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace korvane {

// The game's record files are one short line; anything longer than this is not one of them.
inline constexpr std::size_t kRecordFileLimit = 4096;

// The fields of the file's first line; the line may end in CR LF, LF or nothing.
// Anything after the first line break makes the content unusable (nothing is returned).
std::optional<std::vector<std::string_view>> SplitRecordLine(std::string_view content);

// A whole number in plain decimal digits (an optional leading minus), within low..high.
std::optional<int> ParseWholeNumber(std::string_view field, int low, int high);

}  // namespace korvane
