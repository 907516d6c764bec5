// Rules both paddles share: boost energy, keeping inside the court, smash charge and its meter.
#pragma once

#include <cstdint>

#include "engine/match_state.h"

namespace korvane {

inline constexpr int16_t kFullBoostEnergy = 510;
inline constexpr int16_t kBoostCost = 5;
inline constexpr int16_t kLongestCharge = 20;

// One frame of regeneration: +1 up to the full store.
void RegenerateBoost(Paddle& paddle);
// Whether the store holds enough for a boost this frame.
inline bool CanBoost(const Paddle& paddle) {
  return paddle.boostEnergy > 4;
}
void SpendBoost(Paddle& paddle);

// Keeps the paddle inside the court: left, right, top, bottom, each test on the values left before.
void ClampToCourt(Paddle& paddle);

// Reshaping by 4 pixels at a time: narrower and taller while wider than 64, or wider and flatter
// while taller than 32; otherwise nothing changes.
void Narrow(Paddle& paddle);
void Widen(Paddle& paddle);

// The paddle's own court rectangle.
Box CourtRect(const Paddle& paddle);

// One frame of recovery after a smash or a lost charge: a negative charge counts back up towards 0.
void RecoverCharge(Paddle& paddle);

// One frame of charging while `charging` holds. Returns true when the charge is lost: let go while
// positive, or held past the longest charge; the charge then turns into recovery.
bool ChargeOrLose(Paddle& paddle, bool charging);

// The penalty after a smash or a lost charge: the charge turns into twice its size of recovery.
void ReleaseCharge(Paddle& paddle);

// The moving edge of a smash meter: `empty` without a charge (or while recovering), moved by
// `perCharge` for each frame of charge.
int32_t SmashBarEdge(const Paddle& paddle, int32_t empty, int32_t perCharge);

}  // namespace korvane
