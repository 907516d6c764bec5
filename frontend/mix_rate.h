// The music output's mix rate from the command line: 44100 when it is empty.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvane {

inline constexpr int32_t kDefaultMixRate = 44100;

// The whole command line (the arguments after the program's name, joined by blanks) as a 32-bit
// whole number; a fraction rounds to the nearest whole number, halves to even. Nothing when the
// text is not a number or does not fit in 32 bits.
std::optional<int32_t> MixRateFromCommandLine(std::string_view commandLine);

}  // namespace korvane
