// The match code: six digits the host's player is shown, drawn anew for each match hosted, that the
// guest gives with the address so that only the person it was told to can join.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvane {

// A code from a random 64-bit value: 0 to 999999.
uint32_t MatchCodeFrom(uint64_t random);

// "042 917": two groups of three digits.
std::string MatchCodeText(uint32_t code);

// Six digits, as the player types them: spaces and dashes between them are allowed.
std::optional<uint32_t> ReadMatchCode(std::string_view text);

}  // namespace korvane
