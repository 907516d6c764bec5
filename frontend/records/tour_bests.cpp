// The tour's records: the best tour, the furthest level and each opponent's best level.
#include "frontend/records/tour_bests.h"

#include <tuple>

namespace korvane {

namespace {

bool IsTourLevel(const MatchRecord& record) {
  return record.tour.has_value() && record.opponent != 0;
}

// A level that can be an opponent's best: played out (won, or lost with the last life) with a
// point at least for the player. A level given up counts for its tour's score only.
bool PlayedOut(const MatchRecord& record) {
  const bool ended = record.end == MatchEndKind::Won || record.end == MatchEndKind::Lost;
  return ended && record.playerScore > 0;
}

// Higher is better; compared only between levels against one opponent.
std::tuple<bool, int, int, int64_t> Rank(const MatchRecord& record) {
  const bool won = record.end == MatchEndKind::Won;
  if (won) return {true, -record.computerScore, 0, -record.frames};
  return {false, record.playerScore, -record.computerScore, 0};
}

// Between tours, the higher score; at one score, the one that went further (a tour's last level,
// lost without a point, leaves its score as it was but still reached that level).
bool BeatsBestTour(const MatchRecord& level, const std::optional<MatchRecord>& best) {
  if (!best) return true;
  return std::tuple(level.tour->score, level.tour->level) >
         std::tuple(best->tour->score, best->tour->level);
}

}  // namespace

bool BeatsOpponentBest(const MatchRecord& challenger, const MatchRecord& holder) {
  return Rank(challenger) > Rank(holder);
}

TourBests TourBestsOf(const std::vector<MatchRecord>& history) {
  TourBests bests;
  for (const MatchRecord& record : history) {
    if (!IsTourLevel(record)) continue;
    if (BeatsBestTour(record, bests.bestTour)) bests.bestTour = record;
    if (record.tour->level > bests.furthestLevel) bests.furthestLevel = record.tour->level;
    if (!PlayedOut(record)) continue;
    const auto [held, added] = bests.byOpponent.try_emplace(record.opponent, record);
    if (!added && BeatsOpponentBest(record, held->second)) held->second = record;
  }
  return bests;
}

bool SetsTourBest(const MatchRecord& level, const std::vector<MatchRecord>& history) {
  if (!IsTourLevel(level)) return false;
  const TourBests bests = TourBestsOf(history);
  if (level.tour->score > 0 && BeatsBestTour(level, bests.bestTour)) return true;
  if (!PlayedOut(level)) return false;
  const auto held = bests.byOpponent.find(level.opponent);
  return held == bests.byOpponent.end() || BeatsOpponentBest(level, held->second);
}

}  // namespace korvane
