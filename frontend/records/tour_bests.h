// The tour's records: the best tour (its score, and the level it ended at), the furthest level
// reached, and the best level played against each opponent.
//
// Each level of a tour is a match in the history with the tour's score after it, so the best tour
// is the level with the highest tour score (at one score, the furthest level). Against one opponent
// a won level beats a lost one; between won levels the one that let in fewer points, then the
// quicker; between lost ones the one with more points for the player, then fewer for the opponent.
// A level given up (stopped, or the game closed) and a level without a point for the player count
// for the tour's score only.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "frontend/records/match_record.h"

namespace korvane {

struct TourBests {
  std::optional<MatchRecord> bestTour;        // the level at which the best tour's score stood
  int16_t furthestLevel = 0;                  // the furthest level played; 0 when none
  std::map<uint8_t, MatchRecord> byOpponent;  // each opponent's best level

  bool Empty() const { return !bestTour; }
};

// Whether `challenger` is a better level against its opponent than `holder`.
bool BeatsOpponentBest(const MatchRecord& challenger, const MatchRecord& holder);

TourBests TourBestsOf(const std::vector<MatchRecord>& history);

// Whether a new level of the tour sets a best: its tour's score beyond every tour before (or as
// high, at a further level), or the best level against its opponent.
bool SetsTourBest(const MatchRecord& level, const std::vector<MatchRecord>& history);

}  // namespace korvane
