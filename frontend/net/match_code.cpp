// The match code as it is drawn, shown and typed.
#include "frontend/net/match_code.h"

#include "frontend/net/packet.h"

namespace korvane {

// Turns a random value into a code of 0 to 999999, writes it zero-padded as two groups of three
// digits, and reads typed text back into a code, skipping spaces and dashes.
uint32_t MatchCodeFrom(uint64_t random) {
  return static_cast<uint32_t>(random % (uint64_t{kMaxMatchCode} + 1));
}

std::string MatchCodeText(uint32_t code) {
  std::string digits = std::to_string(code % (kMaxMatchCode + 1));
  // Example: 42917 becomes "042917", then "042 917".
  digits.insert(0, 6 - digits.size(), '0');
  return digits.substr(0, 3) + " " + digits.substr(3);
}

std::optional<uint32_t> ReadMatchCode(std::string_view text) {
  uint32_t code = 0;
  int digits = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      // A seventh digit fails at once, so code never grows past six digits.
      if (++digits > 6) return std::nullopt;
      code = code * 10 + static_cast<uint32_t>(c - '0');
    } else if (c != ' ' && c != '-') {
      return std::nullopt;
    }
  }
  if (digits != 6) return std::nullopt;
  return code;
}

}  // namespace korvane
