// Personal bests: for each kind of match, the best one played.
//
// A score game is won by reaching the limit first, so the winner's score says little: the best
// score game is the won one with the widest winning margin, and between equal margins the one won
// in fewer frames (the player dominated sooner). A loop game lasts the same for everyone, so the
// best one is the played-out match with the most points for the player, and between equal points
// the wider margin over the computer: it rewards returning the ball and winning rallies, which
// progressive scoring makes worth more. Stopped and closed matches set no best, nor do matches
// against a second person or a tour opponent (the tour keeps bests of its own). Progressive
// scoring makes points of another size, so it is part of the kind, with the limit and the
// computer's strength.
#pragma once

#include <compare>
#include <map>
#include <optional>
#include <vector>

#include "frontend/records/match_record.h"

namespace korvane {

struct MatchKind {
  bool loopGame = false;
  int16_t limit = 0;  // the score limit, or the loops of a loop game
  uint8_t hardCpu = 0;
  int16_t progressive = 0;

  friend auto operator<=>(const MatchKind&, const MatchKind&) = default;
};

MatchKind KindOf(const MatchRecord& record);

// Whether `challenger` is a better match of its kind than `holder` (false for equals: the first
// to reach a result keeps it). Nothing counts that does not qualify.
bool BeatsForBest(const MatchRecord& challenger, const MatchRecord& holder);

// Whether the match could hold a best at all.
bool QualifiesForBest(const MatchRecord& record);

// The best match of each kind in the history.
std::map<MatchKind, MatchRecord> PersonalBests(const std::vector<MatchRecord>& history);

// Whether a new match beats the best of its kind in the history (or is the first of its kind that
// qualifies).
bool SetsPersonalBest(const MatchRecord& match, const std::vector<MatchRecord>& history);

}  // namespace korvane
