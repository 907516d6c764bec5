// The simulator's trace: JSON Lines with a start object, one object per frame and an end object.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/match_state.h"
#include "frontend/replay/replay_text.h"

namespace korvane::sim {

// What one pass did beyond the state it left.
struct PassRecord {
  long frame = 0;
  std::string keys;
  std::optional<std::string> farKeys;  // in a versus match
  std::vector<double> draws;
  std::vector<std::string> sounds;
  const char* point = nullptr;       // "player", "cpu" or none
  const Options* options = nullptr;  // the options in force, on a frame where they changed
};

using korvane::ExactNumber;

void WriteStartLine(std::ostream& out, const MatchState& state, const std::vector<double>& draws);
void WriteFrameLine(std::ostream& out, const MatchState& state, const PassRecord& pass);
void WriteEndLine(std::ostream& out, const MatchState& state, const std::string& winner,
                  long frames);

}  // namespace korvane::sim
