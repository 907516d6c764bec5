// Rules both paddles share: boost energy, keeping inside the court, smash charge.
#include "engine/paddle_rules.h"

#include "engine/court_geometry.h"

namespace korvane {

void RegenerateBoost(Paddle& paddle) {
  if (paddle.boostEnergy < kFullBoostEnergy) ++paddle.boostEnergy;
}

void SpendBoost(Paddle& paddle) { paddle.boostEnergy = static_cast<int16_t>(paddle.boostEnergy - kBoostCost); }

void ClampToCourt(Paddle& paddle) {
  const int32_t halfWidth = paddle.width / 2;
  const int32_t halfHeight = paddle.height / 2;
  if (paddle.centerX - halfWidth < 0) paddle.centerX = halfWidth;
  if (paddle.centerX + halfWidth > kCourtWidth) paddle.centerX = kCourtWidth - halfWidth;
  if (paddle.centerY - halfHeight < 0) paddle.centerY = halfHeight;
  if (paddle.centerY + halfHeight > kCourtHeight) paddle.centerY = kCourtHeight - halfHeight;
}

Box CourtRect(const Paddle& paddle) {
  return {paddle.centerX - paddle.width / 2, paddle.centerY - paddle.height / 2,
          paddle.centerX + paddle.width / 2, paddle.centerY + paddle.height / 2};
}

void ReleaseCharge(Paddle& paddle) {
  paddle.smashCharge = static_cast<int16_t>(-2 * paddle.smashCharge);
}

void RecoverCharge(Paddle& paddle) {
  if (paddle.smashCharge < 0) ++paddle.smashCharge;
}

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

}  // namespace korvane
