// A person's paddle: sampling the keys of play and moving, boosting, reshaping and charging. The
// player steers the near paddle; in a versus match a second person steers the far one by the same
// rules.
#pragma once

#include "engine/match_state.h"
#include "engine/services.h"

namespace korvane {

// Samples the eight keys of play into the player's key flags, in a fixed order.
void ReadKeys(MatchState& state, const KeyboardState& keys);

// Turns the player's key flags into this frame's paddle move, shape, rectangle and smash charge.
void MovePlayer(MatchState& state, EffectPlayer& effects);

// The far paddle's person in a versus match: their keys, in court terms (Left moves towards x 0),
// sampled into the cpu record's key flags.
void ReadFarKeys(MatchState& state, const KeyboardState& keys);

// The player's steps on the cpu record, from its own key flags: its rectangle is the far-wall
// projection and its meter the computer's, which grows downwards from the top.
void MoveFarPlayer(MatchState& state, EffectPlayer& effects);

}  // namespace korvane
