// Personal bests: for each kind of match, the best one played.
#include "frontend/records/personal_bests.h"

#include <tuple>

namespace korvane {

namespace {

int Margin(const MatchRecord& record) {
  return record.playerScore - record.computerScore;
}

// Higher is better; compared only within one kind.
std::tuple<int, int64_t> Rank(const MatchRecord& record) {
  // Tuples compare element by element. A loop game ranks by points, then by margin. A score game
  // ranks by margin, then by fewer frames through negation: a margin of 5 in 3000 frames (-3000)
  // beats a margin of 5 in 4000 frames (-4000).
  if (record.loops > 0) return {record.playerScore, Margin(record)};
  return {Margin(record), -record.frames};
}

}  // namespace

MatchKind KindOf(const MatchRecord& record) {
  // A positive loops marks a loop game; the kind's limit is then the loops, and otherwise the
  // score limit.
  const bool loopGame = record.loops > 0;
  return {loopGame, loopGame ? record.loops : record.scoreLimit, record.hardCpu,
          record.progressive};
}

bool QualifiesForBest(const MatchRecord& record) {
  // A score game qualifies only when won; a loop game qualifies when it was played out to a win, a
  // loss or a tie.
  if (record.versus != VersusSide::None || record.opponent != 0) return false;
  if (record.loops > 0) {
    return record.end == MatchEndKind::Won || record.end == MatchEndKind::Lost ||
           record.end == MatchEndKind::Tied;
  }
  return record.end == MatchEndKind::Won;
}

bool BeatsForBest(const MatchRecord& challenger, const MatchRecord& holder) {
  if (!QualifiesForBest(challenger)) return false;
  // A qualifying challenger always beats a holder that does not qualify or is of another kind.
  // Equal ranks return false, so the earlier match keeps the best.
  if (!QualifiesForBest(holder) || KindOf(challenger) != KindOf(holder)) return true;
  return Rank(challenger) > Rank(holder);
}

std::map<MatchKind, MatchRecord> PersonalBests(const std::vector<MatchRecord>& history) {
  std::map<MatchKind, MatchRecord> bests;
  for (const MatchRecord& record : history) {
    if (!QualifiesForBest(record)) continue;
    // The first qualifying match of a kind is placed as it is; a later one replaces it only when
    // strictly better, so on a tie the older match stays.
    const auto [held, added] = bests.try_emplace(KindOf(record), record);
    if (!added && BeatsForBest(record, held->second)) held->second = record;
  }
  return bests;
}

// Rebuilds every best from the whole history on each call.
bool SetsPersonalBest(const MatchRecord& match, const std::vector<MatchRecord>& history) {
  if (!QualifiesForBest(match)) return false;
  const auto bests = PersonalBests(history);
  const auto held = bests.find(KindOf(match));
  return held == bests.end() || BeatsForBest(match, held->second);
}

}  // namespace korvane
