// The player's paddle: sampling the keys of play and moving, boosting, reshaping and charging.
#pragma once

#include "engine/match_state.h"
#include "engine/services.h"

namespace korvane {

// Samples the eight keys of play into the player's key flags, in a fixed order.
void ReadKeys(MatchState& state, const KeyboardState& keys);

// Turns the player's key flags into this frame's paddle move, shape, rectangle and smash charge.
void MovePlayer(MatchState& state, EffectPlayer& effects);

}  // namespace korvane
