// The music output's mix rate from the command line: 44100 when it is empty.
#include "frontend/mix_rate.h"

#include <charconv>
#include <cmath>

#include "platform/decimal_numbers.h"

namespace korvane {

namespace {

// Only spaces and tabs are trimmed; an all-blank line becomes empty, which later means the default
// rate.
std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<int32_t> MixRateFromCommandLine(std::string_view commandLine) {
  const std::string_view text = TrimBlanks(commandLine);
  if (text.empty()) return kDefaultMixRate;
  double value = 0;
  const char* end = text.data() + text.size();
  // The trimmed text must be one fixed-notation decimal from start to end: "44100 x" stops early
  // and fails, and a result that is not finite fails too.
  const auto [stop, error] = ReadDecimal(text.data(), end, value, std::chars_format::fixed);
  if (error != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
  // Rounded in the current rounding mode, which is to nearest, halves to even, by default: 22050.5
  // gives 22050.
  const double rounded = std::nearbyint(value);
  // The range is checked before the cast, so a value past 32 bits returns nothing instead of being
  // converted.
  if (rounded < -2147483648.0 || rounded > 2147483647.0) return std::nullopt;
  return static_cast<int32_t>(rounded);
}

}  // namespace korvane
