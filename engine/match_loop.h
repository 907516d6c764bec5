// The rules of a match, run one pass at a time by the window's event loop or by the simulator.
#pragma once

#include <cstdint>
#include <string>

#include "engine/match_state.h"
#include "engine/match_view.h"
#include "engine/services.h"

namespace korvane {

// Everything a match needs from outside the engine. The engine asks the keys, the random source and
// the clock; the effects and the view it only tells.
struct MatchServices {
  KeyboardState& keys;
  RandomSource& random;
  EffectPlayer& effects;
  TickSource& clock;
  MatchView& view;
  // The far paddle's person in a versus match, their keys in court terms; null: the computer.
  KeyboardState* farKeys = nullptr;
};

// What one pass did and what the driver does next.
struct PassResult {
  bool framePlayed = false;  // false for a paused pass
  int delayMs = 0;           // frame delay to wait before the next pass (0 when paused)
  bool matchOver =
      false;  // the end test found gameOver or quitRequested: run EndMatch after the delay
};

// The wait after each frame played: 36 ms at speed 1 down to 4 ms at speed 9. A network match
// keeps the same pace.
inline int FrameDelayMs(int speed) {
  return 40 - 4 * speed;
}

// Match start: who steers the far paddle (a person when the services bring the far keys, which
// leaves no tour opponent nor its limit), first rally, scores to 0, score line, serve direction,
// start tick. A tour opponent and the far side's limit are rules set before, as the score limit is.
void StartMatch(MatchState& state, MatchServices& services);

// One pass of the loop after the window has handled its pending events: the frame steps, the point,
// the score limit, the loop countdown, the frame delay and the end test.
PassResult PlayPass(MatchState& state, MatchServices& services);

// Match end: clears the flags and hands the statistics to the window.
void EndMatch(MatchState& state, MatchServices& services);

// The time spent between two tick counts, as "Nmin Ns" (the difference taken modulo 2^32).
std::string FormatTimeSpent(uint32_t startTick, uint32_t endTick);

// The score line "Scores: P<player>, C<cpu>".
std::string ScoreLine(const MatchState& state);

// The far side's name in the statistics: "Computer", "Player 2" in a versus match, or the tour
// opponent's name.
std::string FarSideName(const MatchState& state);

}  // namespace korvane
