// What the player asked of the game between two passes: Stop, Pause and Quit. The game writes
// them; a match's play reads them at the start of its next pass and sets the match state's flags
// itself, so that gameOver, paused and quitRequested are written by the match's plays alone.
#pragma once

#include "engine/match_state.h"

namespace korvane {

struct PlayerRequests {
  bool stop = false;   // Stop: end the running match after its next pass
  bool pause = false;  // Pause is checked
  bool quit = false;   // Quit, the close box or the end of the session; never withdrawn
};

// The flags a pass finds when the window has handled the player's commands before it.
inline void ApplyRequests(const PlayerRequests& requests, MatchState& state) {
  if (requests.stop) state.gameOver = 1;
  state.paused = requests.pause ? 1 : 0;
  if (requests.quit) state.quitRequested = 1;
}

}  // namespace korvane
