// Rules both paddles share: boost energy, reshaping, keeping inside the court, smash charge.
#include "engine/paddle_rules.h"

#include "engine/court_geometry.h"

namespace korvane {

// Counts up by one a frame only while below kFullBoostEnergy, so the store settles at 510 and a
// store already above it is left as it is.
void RegenerateBoost(Paddle& paddle) {
  if (paddle.boostEnergy < kFullBoostEnergy) ++paddle.boostEnergy;
}

// Takes kBoostCost without a floor of its own; MoveByKeys calls it only after CanBoost (more than
// 4), so a store of 5 ends at 0 rather than below.
void SpendBoost(Paddle& paddle) {
  paddle.boostEnergy = static_cast<int16_t>(paddle.boostEnergy - kBoostCost);
}

// Halves are truncated, and each test sees the centre the one before left. For example, width 160
// and centerX 30 gives 30 - 80 < 0, so the centre becomes 80.
void ClampToCourt(Paddle& paddle) {
  const int32_t halfWidth = paddle.width / 2;
  const int32_t halfHeight = paddle.height / 2;
  if (paddle.centerX - halfWidth < 0) paddle.centerX = halfWidth;
  if (paddle.centerX + halfWidth > kCourtWidth) paddle.centerX = kCourtWidth - halfWidth;
  if (paddle.centerY - halfHeight < 0) paddle.centerY = halfHeight;
  if (paddle.centerY + halfHeight > kCourtHeight) paddle.centerY = kCourtHeight - halfHeight;
}

// The width and height trade 4 pixels, so their sum never changes. For example, 68 wide becomes 64
// wide, and at 64 it stops.
void Narrow(Paddle& paddle) {
  if (paddle.width > 64) {
    paddle.height += 4;
    paddle.width -= 4;
  }
}

void Widen(Paddle& paddle) {
  if (paddle.height > 32) {
    paddle.width += 4;
    paddle.height -= 4;
  }
}

Box CourtRect(const Paddle& paddle) {
  return {paddle.centerX - paddle.width / 2, paddle.centerY - paddle.height / 2,
          paddle.centerX + paddle.width / 2, paddle.centerY + paddle.height / 2};
}

// A charge of 21 becomes -42, which RecoverCharge then counts back to 0 over 42 frames.
void ReleaseCharge(Paddle& paddle) {
  paddle.smashCharge = static_cast<int16_t>(-2 * paddle.smashCharge);
}

void RecoverCharge(Paddle& paddle) {
  if (paddle.smashCharge < 0) ++paddle.smashCharge;
}

// Releasing the key while the charge is 0 or negative loses nothing and returns false. Holding it
// past kLongestCharge (reaching 21) loses it at once.
bool ChargeOrLose(Paddle& paddle, bool charging) {
  if (charging) {
    ++paddle.smashCharge;
    if (paddle.smashCharge > kLongestCharge) {
      ReleaseCharge(paddle);
      return true;
    }
  } else if (paddle.smashCharge > 0) {
    ReleaseCharge(paddle);
    return true;
  }
  return false;
}

// For the player's meter, a charge of 5 gives 470 + 5 * -23 = 355; a negative charge shows the
// empty edge.
int32_t SmashBarEdge(const Paddle& paddle, int32_t empty, int32_t perCharge) {
  return paddle.smashCharge >= 0 ? empty + perCharge * paddle.smashCharge : empty;
}

}  // namespace korvane
