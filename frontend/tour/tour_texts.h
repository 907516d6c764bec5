// What the tour tells the player, in the words every front end shows: the card before a level,
// the line beside the score during it, and how the tour ended.
#pragma once

#include <string>
#include <vector>

#include "frontend/tour/tour_run.h"

namespace korvane {

// The card shown before a level: the opponent's picture (by its number) with its name and
// character, where the tour stands, how the level before went, and how to go on.
struct TourCard {
  int opponent = 1;
  std::string title;      // "Level 3 of 10: Wren"
  std::string character;  // the opponent's line
  std::string standing;   // "Lives 3   Tour score 150"
  std::string result;     // "Level 2 won 50 to 10." (empty before the first level played)
  std::string prompt;     // how to start the level or end the tour

  friend bool operator==(const TourCard&, const TourCard&) = default;
};

// The card of the level the tour is at, after `result` (a LevelResult, or empty).
TourCard CardOf(const TourRun& run, const std::string& result);

// "Level 2 won 50 to 10."
std::string LevelResult(int level, int16_t playerScore, int16_t opponentScore);

// During a level: "Level 3: Wren   Lives 2   Tour score 150".
std::string TourLine(const TourRun& run, int livesNow);

// The box's lines at the tour's end.
std::vector<std::string> TourEndLines(TourOutcome outcome, const TourRun& run);

}  // namespace korvane
