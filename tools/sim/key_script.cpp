// The scripted player's keys: parsing a keys file and naming held keys.
#include "tools/sim/key_script.h"

namespace korvane::sim {

namespace {

HeldKeys BitOfKeyName(std::string_view word, std::string_view kind, size_t lineNumber) {
  for (size_t i = 0; i < std::size(kKeyNames); ++i) {
    // Bit i stands for kKeyNames[i], and IsHeld shifts by the PlayKey's value, so both orders must
    // agree. Matching is case-sensitive.
    if (kKeyNames[i] == word) return static_cast<HeldKeys>(1u << i);
  }
  throw ScriptError(std::string(kind) + " file, line " + std::to_string(lineNumber) +
                    ": unknown key name '" + std::string(word) + "' (known: " + KeyNames(kAllKeys) +
                    ")");
}

HeldKeys ParseKeyLine(std::string_view line, std::string_view kind, size_t lineNumber) {
  HeldKeys keys = 0;
  size_t pos = 0;
  // A blank line holds nothing that frame, and a repeated name changes nothing, since bits are
  // ORed.
  while (pos < line.size()) {
    const size_t start = line.find_first_not_of(" \t\r", pos);
    if (start == std::string_view::npos) break;
    // The last word has no separator after it; min turns npos into the line's end.
    const size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
    keys |= BitOfKeyName(line.substr(start, end - start), kind, lineNumber);
    pos = end;
  }
  return keys;
}

}  // namespace

std::vector<HeldKeys> ParseKeyScript(std::istream& in, std::string_view kind) {
  std::vector<HeldKeys> frames;
  std::string line;
  while (std::getline(in, line)) frames.push_back(ParseKeyLine(line, kind, frames.size() + 1));
  return frames;
}

// Names follow the table's order: 0x11 gives "left boost". Bits above the eighth are ignored.
std::string KeyNames(HeldKeys keys) {
  std::string names;
  for (size_t i = 0; i < std::size(kKeyNames); ++i) {
    if (!((keys >> i) & 1u)) continue;
    if (!names.empty()) names += ' ';
    names += kKeyNames[i];
  }
  return names;
}

}  // namespace korvane::sim
