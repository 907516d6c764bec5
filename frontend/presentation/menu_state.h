// What the menus' states follow: the game's state as the game core tells it, and the view's as the
// front end reports it. The rules that turn it into enabled items and check marks are the
// commands' (frontend/presentation/commands.h).
#pragma once

#include "engine/match_state.h"

namespace korvane {

struct MenuState {
  bool matchRunning = false;  // Stop and Pause can be chosen; no replay can be started
  bool paused = false;        // Pause is checked
  bool watching = false;      // a replay plays: the options are its own and cannot be chosen
  int replayPace = 1;         // how many times faster a replay plays: 1, 2 or 4
  Options options;            // the options in force, as the Options menu checks them
  bool versusBeside = false;  // the match runs against a person beside the player
  bool netWaiting = false;    // a network match is on its way: Stop gives up waiting
  bool netGuest = false;      // the match runs across the network, this game playing the far end
  int tourReached = 1;        // the Tour menu starts at any opponent up to this one
  bool tourCard = false;      // a tour's card shows: Play plays its level, Stop ends the tour
  bool fullScreen = false;    // the front end shows the game full screen
  bool fitted = false;        // the court is scaled to fit, not by whole numbers

  // The pointer steers the player's own match, never a replay, nor the court a guest sees turned
  // around.
  bool PointerMaySteer() const { return matchRunning && !watching && !netGuest; }

  friend bool operator==(const MenuState&, const MenuState&) = default;
};

// The view's state, which only the front end knows.
struct ViewState {
  bool fullScreen = false;
  bool fitted = false;

  friend bool operator==(const ViewState&, const ViewState&) = default;
};

}  // namespace korvane
