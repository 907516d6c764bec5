// One match in the history: when and how it was played, how it ended, and its replay's file name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/replay/replay.h"

namespace korvane {

// Where a level of the tour left the tour: the level played, the lives left after it and the
// tour's score after it.
struct TourMark {
  int16_t level = 1;
  int16_t livesLeft = 0;
  int32_t score = 0;

  friend bool operator==(const TourMark&, const TourMark&) = default;
};

struct MatchRecord {
  std::string date;  // ISO 8601 in UTC: "2026-12-13T02:24:40Z"
  std::string version;
  uint8_t hardCpu = 0;
  int16_t progressive = 0;
  int16_t scoreLimit = -1;  // -1 in a loop game
  int16_t loops = -1;       // -1 in a score game
  int16_t playerScore = 0;
  int16_t computerScore = 0;
  int64_t frames = 0;
  int64_t seconds = 0;  // the time spent, in whole seconds as the statistics showed it
  MatchEndKind end = MatchEndKind::Stopped;
  // A match of two people, and the side this game played. Written only for such a match. The
  // scores and the end are this game's player's first: the near side's, but for the guest of a
  // network match, whose are the far side's (its replay keeps the court's sides).
  VersusSide versus = VersusSide::None;
  // A tour opponent played the far paddle (1..10; written as its name), in a level of the tour.
  uint8_t opponent = 0;
  std::optional<TourMark> tour;
  std::string replay;  // the replay's file name in the replays folder; empty when it was not saved
  bool personalBest = false;  // it set a personal best for its kind when it was played
  // Why a network match ended otherwise than by its rules or this player, as the player was (or
  // would have been) told; written only when there is such a reason.
  std::string ending;

  friend bool operator==(const MatchRecord&, const MatchRecord&) = default;
};

// The record of a replayed match: everything but the date, the replay's name and the best flag.
MatchRecord RecordOfMatch(const Replay& replay);

// One line of the history file: a JSON object, without the line end.
std::string HistoryLine(const MatchRecord& record);

// The record a history line holds, or a short reason why it holds none.
struct HistoryLineRead {
  std::optional<MatchRecord> record;
  std::string error;
};
HistoryLineRead ReadHistoryLine(std::string_view line);

// The history file's records, oldest first. A damaged line is skipped with a warning that names
// it; the other lines are kept.
struct History {
  std::vector<MatchRecord> matches;
  std::vector<std::string> warnings;
};
History ReadHistory(std::string_view text);

}  // namespace korvane
