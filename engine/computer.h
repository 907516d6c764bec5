// The computer's paddle: chasing the ball, reshaping, boosting and deciding when to smash.
#pragma once

#include "engine/match_state.h"
#include "engine/services.h"

namespace korvane {

// One frame of the computer: draws one random value for the smash decision when it is made, then
// always one for its second thoughts.
void MoveComputer(MatchState& state, RandomSource& random, EffectPlayer& effects);

}  // namespace korvane
