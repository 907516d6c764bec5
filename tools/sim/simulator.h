// Plays one match headless with the engine's own pass, no window and no waits.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "engine/services.h"
#include "frontend/replay/match_replayer.h"
#include "frontend/replay/replay.h"
#include "platform/random_generator.h"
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
  std::string timeSpent;  // as the statistics show it
};

// What a headless match may do beyond its scripts.
struct MatchExtras {
  // When set, the match is recorded into it. `generator` is the game's generator when the match's
  // random source is one (its state stands for the draws); without it the draws are listed.
  Replay* recording = nullptr;
  const UniformRandom* generator = nullptr;
  // The far person's keys in a versus match (options.versus); without them nothing is held.
  ScriptedKeys* farKeys = nullptr;
  // Runs before every pass with the frames played so far, as the window's event handling would:
  // it may change options, pause, stop or draw from the generator for something else.
  std::function<void(MatchState& state, long framesPlayed)> betweenPasses;
};

// Plays the match the options describe. With options.trace, writes the trace to `trace`; a versus
// match's trace adds "versus":1 to its start line and the far person's keys, "keys2", to its
// frames.
// Throws ScriptError when scripted draws run out.
SimSummary RunMatch(const SimOptions& options, ScriptedKeys& keys, RandomSource& random,
                    std::ostream& trace, const MatchExtras& extras = {});

struct ReplayRun {
  SimSummary summary;
  std::optional<ReplayDifference> difference;  // nothing when it ended as recorded
};

// Plays a recorded match again. With `traced`, writes its trace to `trace`: the same lines as the
// match played from its keys and draws, and on a frame where options changed between passes an
// added "options" field with the options then in force.
ReplayRun RunReplay(const Replay& replay, bool traced, std::ostream& trace);

std::string SummaryLine(const SimSummary& summary);

}  // namespace korvane::sim
