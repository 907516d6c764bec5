// How the records name a match: its kind, its score, how it ended and how long it lasted, in the
// words every front end's records list uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/records/match_record.h"

namespace korvane {

// What the records say while they hold no match: when the last replay is asked for, and over an
// empty list.
inline constexpr std::string_view kNoMatchPlayedYet = "No match has been played yet.";

// How many of the latest matches a records list shows, newest first.
inline constexpr std::size_t kRecentMatchesShown = 100;

// "Score game to 150, hard computer, progressive 2", "Loop game of 4000 loops", "Score game to 20,
// against Player 2" (a match of two people), "Score game to 50, against Wren", "Tour level 3: Wren".
std::string MatchKindText(const MatchRecord& record);
// How it ended, in a word: "Won", "Lost", "Level", "Stopped", "Closed".
std::string EndingText(MatchEndKind how);
// "P30 C20".
std::string ScoreText(const MatchRecord& record);
// The score as the recent matches list it, marked when it set a personal best: "P30 C20  (best)".
std::string RecentScoreText(const MatchRecord& record);
// "2min 5s".
std::string DurationText(int64_t seconds);
// The best tour among the bests: "Best tour, to level 6: Sable", and its score "Tour score 820".
std::string BestTourText(const MatchRecord& level);
std::string TourScoreText(const MatchRecord& level);

}  // namespace korvane
