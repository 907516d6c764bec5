// Court geometry: rounding rules, the projection into the tunnel, the meters and the serve position.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/match_state.h"

namespace korvane {

// Court size at the near end, and the depth of the far wall.
inline constexpr int kCourtWidth = 640;
inline constexpr int kCourtHeight = 480;
inline constexpr int kFarDepth = 192;

// Rounds to the nearest whole number, halves to the even neighbour.
inline double RoundHalfEven(double value) { return std::nearbyint(value); }

// Stores a rounded or floored double in a 16-bit field: values beyond the range saturate.
int16_t SaturateToInt16(double value);
// Adds two 16-bit values, saturating at the ends of the range.
int16_t SaturatingAdd16(int16_t a, int32_t b);
// Stores a double in a 32-bit field, saturating at the ends of the range.
int32_t SaturateToInt32(double value);

// Scale of the court at depth z: 1 at the near end, 0.4 at the far wall.
inline double DepthScale(double z) { return 1.0 - z / 320.0; }

// The tunnel's cross-section at depth z.
DepthFrame DepthFrameAt(int z);

// The computer's paddle projected onto the far wall.
Box FarWallRect(const Paddle& paddle);

// The fixed corners of the four on-court meters (set once at start-up).
void SetMeterBoxes(MatchState& state);

// Puts the paddles and the ball back to the serve position and the rally's value to 10.
void ResetRally(MatchState& state);

}  // namespace korvane
