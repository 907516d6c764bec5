// The ball: flight, wall bounces, its sprite and depth frame, and the returns and misses at both ends.
#pragma once

#include "engine/match_state.h"
#include "engine/services.h"

namespace korvane {

// One frame of the ball. Draws random values only on the hard computer's return from a standing
// paddle with no sideways speed on an axis (one draw per such axis); never in a versus match.
void MoveBall(MatchState& state, RandomSource& random, EffectPlayer& effects);

// The ball's sprite drawn at depth z from its x and y: its size, left and top on the screen.
void PlaceSpriteAt(Ball& ball, int z);

// Depth speed after a normal return, from the speed v after the reversal: floor(0.9 v + 0.1).
int16_t NormalReturnSpeed(int16_t v);

}  // namespace korvane
