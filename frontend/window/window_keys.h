// The game's keys (frontend/presentation/key_map.h) as the toolkit's key codes: each player's keys
// of play, for a key state tracker, and the command a key of the panel gives.
#pragma once

#include <optional>

#include "frontend/presentation/commands.h"
#include "platform/desktop/key_state_tracker.h"

namespace korvane {

// Player 1's keys of play, or the second person's (2).
PlayKeyMap PlayKeysOf(int player);

// The command of the panel's key `qtKey` (Enter: "&Play!"), if it is one.
std::optional<Command> PanelKeyCommand(int qtKey);

}  // namespace korvane
