// One tour as it is played: the level it is at, the lives left, its score, and what the end of
// each level's match does to them.
#pragma once

#include <cstdint>

#include "frontend/replay/replay.h"
#include "frontend/tour/tour_rules.h"

namespace korvane {

struct TourRun {
  int startLevel = 1;  // the level the player chose to start at
  int level = 1;       // the level being played, or next to be
  int lives = kTourLives;
  int32_t score = 0;

  friend bool operator==(const TourRun&, const TourRun&) = default;
};

// What the end of a level's match did to the tour.
enum class TourOutcome : uint8_t {
  NextLevel,  // won, and there is a next opponent
  Complete,   // the last level won
  LivesOut,   // the last life was lost
  GaveUp,     // the level was stopped, or the game closed
};

// A tour started at `level` (1..10) with all its lives.
TourRun StartTour(int level);

// The match of the level to be played.
TourLevelRules CurrentRules(const TourRun& run);

// The lives left while the level is played, the opponent at `opponentScore`.
int LivesDuring(const TourRun& run, int16_t opponentScore);

// After the level's match: adds its score, takes the lives it cost and moves on to the next level
// when it was won.
TourOutcome FinishLevel(TourRun& run, MatchEndKind how, int16_t playerScore, int16_t opponentScore);

}  // namespace korvane
