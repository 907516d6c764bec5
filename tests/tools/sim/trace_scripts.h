// The keys and draws a simulator trace holds, read back as the --keys and --draws files give them.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tools/sim/draw_script.h"
#include "tools/sim/key_script.h"

namespace korvane::sim {

// The text between `opening` and `closing` on each line of the trace that has it, one line each;
// empty ones only when `keepEmpty`.
inline std::string FieldLines(const std::string& trace, const std::string& opening, char closing,
                              bool keepEmpty) {
  std::string lines;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) {
    const size_t start = line.find(opening);
    if (start == std::string::npos) continue;
    const size_t open = start + opening.size();
    const std::string field = line.substr(open, line.find(closing, open) - open);
    if (keepEmpty || !field.empty()) lines += field + "\n";
  }
  return lines;
}

// Every number in the "draws" arrays of a trace, in order.
inline std::vector<double> DrawsOfTrace(const std::string& trace) {
  std::string list = FieldLines(trace, "\"draws\":[", ']', false);
  std::replace(list.begin(), list.end(), ',', '\n');
  std::istringstream in(list);
  return ParseDrawScript(in);
}

// The keys held in each frame of a trace.
inline std::vector<HeldKeys> KeysOfTrace(const std::string& trace) {
  std::istringstream in(FieldLines(trace, "\"keys\":\"", '"', true));
  return ParseKeyScript(in);
}

}  // namespace korvane::sim
