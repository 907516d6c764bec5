// Scripted random draws: parsing a draws file and handing the values out in order.
#include "tools/sim/draw_script.h"

#include <charconv>
#include <string>

namespace korvane::sim {

namespace {

std::string_view Trim(std::string_view text) {
  // Carriage returns are trimmed too, so files with CRLF line ends parse; a blank line becomes
  // empty and is rejected by ParseDraw.
  const size_t start = text.find_first_not_of(" \t\r");
  if (start == std::string_view::npos) return {};
  const size_t end = text.find_last_not_of(" \t\r");
  return text.substr(start, end - start + 1);
}

double ParseDraw(std::string_view line, size_t lineNumber) {
  const std::string_view text = Trim(line);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars may read only a prefix such as "0.5x", so the end must reach the text's end. The
  // negated range test also rejects NaN.
  const bool whole = error == std::errc() && end == text.data() + text.size() && !text.empty();
  if (!whole || !(value >= 0.0 && value < 1.0)) {
    throw ScriptError("draws file, line " + std::to_string(lineNumber) + ": '" + std::string(text) +
                      "' is not a decimal number in [0, 1)");
  }
  return value;
}

}  // namespace

std::vector<double> ParseDrawScript(std::istream& in) {
  std::vector<double> draws;
  // Each line adds a draw or throws, so draws.size() + 1 is the line's number. An empty file gives
  // no draws, and the first NextUniform then throws.
  std::string line;
  while (std::getline(in, line)) draws.push_back(ParseDraw(line, draws.size() + 1));
  return draws;
}

double ScriptedDraws::NextUniform() {
  if (next_ >= draws_.size()) {
    throw ScriptError("draws file ran out: the match needed draw number " +
                      std::to_string(next_ + 1) + " but the file holds " +
                      std::to_string(draws_.size()));
  }
  return draws_[next_++];
}

}  // namespace korvane::sim
