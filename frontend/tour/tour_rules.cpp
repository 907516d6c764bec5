// The tour's numbers: what a level asks of the player, what it forgives, and what it scores.
#include "frontend/tour/tour_rules.h"

#include <algorithm>

namespace korvane {

TourLevelRules LevelRules(int level, int livesLeft, const TourNumbers& numbers) {
  return {static_cast<uint8_t>(level), static_cast<int16_t>(numbers.levelPoints * kTourPointValue),
          static_cast<int16_t>((numbers.allowedPoints + livesLeft) * kTourPointValue)};
}

int LivesLost(int16_t opponentScore, const TourNumbers& numbers) {
  return std::max(0, opponentScore / kTourPointValue - numbers.allowedPoints);
}

int32_t LevelScore(int level, int16_t playerScore) {
  return static_cast<int32_t>(level) * playerScore;
}

}  // namespace korvane
