// The tour's numbers: what a level asks of the player, what it forgives, and what it scores.
// docs/tour.md shows the balance figures they were chosen from.
#pragma once

#include <cstdint>

namespace korvane {

// A level is a score game against one opponent, without progressive scoring, won by reaching
// five points (a score of 50).
inline constexpr int kTourLevelPoints = 5;
// The opponent may score two points in a level without cost; each point beyond costs a life.
inline constexpr int kTourAllowedPoints = 2;
// Lives for the whole tour.
inline constexpr int kTourLives = 3;
// What one point adds to a score without progressive scoring.
inline constexpr int16_t kTourPointValue = 10;

// The rules of a level's match: its opponent (1..10), the player's target and the opponent's own
// limit, the point that takes the last life.
struct TourLevelRules {
  uint8_t opponent = 0;
  int16_t scoreLimit = 0;
  int16_t farScoreLimit = 0;

  friend bool operator==(const TourLevelRules&, const TourLevelRules&) = default;
};

struct TourNumbers {
  int levelPoints = kTourLevelPoints;
  int allowedPoints = kTourAllowedPoints;
  int lives = kTourLives;
};

// The match of level `level` (1..10) for a player with `livesLeft` lives.
TourLevelRules LevelRules(int level, int livesLeft, const TourNumbers& numbers = {});

// Lives a level costs when the opponent scored `opponentScore` in it.
int LivesLost(int16_t opponentScore, const TourNumbers& numbers = {});

// What a level adds to the tour's score: the player's score in it times the level's number, so a
// point against a later opponent counts more.
int32_t LevelScore(int level, int16_t playerScore);

}  // namespace korvane
