// Plays one match headless with the engine's own pass, no window and no waits.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "engine/services.h"
#include "tools/sim/key_script.h"
#include "tools/sim/sim_options.h"

namespace korvane::sim {

struct SimSummary {
  int16_t playerScore = 0;
  int16_t cpuScore = 0;
  std::string winner;
  long frames = 0;
  long rallies = 0;  // rallies with at least one frame, the unfinished last one included
  long longestRally = 0;
};

// Plays the match the options describe. With options.trace, writes the trace to `trace`.
// Throws ScriptError when scripted draws run out.
SimSummary RunMatch(const SimOptions& options, ScriptedKeys& keys, RandomSource& random,
                    std::ostream& trace);

std::string SummaryLine(const SimSummary& summary);

}  // namespace korvane::sim
