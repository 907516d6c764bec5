// Keeping matches on disk: the replay file, the history line, and the removal of old replays.
// Nothing here throws; a failure becomes a short notice the game can show.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/records/match_record.h"
#include "frontend/records/record_folders.h"
#include "frontend/records/replay_files.h"
#include "frontend/replay/replay.h"
#include "platform/file_store.h"

namespace korvane {

// What keeping a match did.
struct KeptMatch {
  MatchRecord record;                 // as added to the history, with its replay's name
  std::vector<std::string> notices;   // failures worth a short notice ("The replay could not ...")
  std::vector<std::string> warnings;  // old replays not removed
};

// Saves the replay of a match that ended at `endedAt`, adds the match's line to the history and
// removes replays beyond the newest `replaysKept` that set no personal best. `record` is the
// match as counted when it ended (its personal best decided); `bestReplays` names the replays of
// the bests before it. A failure in one step never undoes another or touches other files. Each
// file written is on the disk before it counts.
KeptMatch KeepMatch(FileStore& files, const RecordFolders& folders, const Replay& replay,
                    MatchRecord record, std::chrono::system_clock::time_point endedAt,
                    std::set<std::string> bestReplays, size_t replaysKept = kReplaysKept);

// The replays of the personal bests in the history.
std::set<std::string> BestReplays(const std::vector<MatchRecord>& history);

// The history, oldest first; a missing file is an empty history, and one that cannot be read is an
// empty history with a warning. Only the first 64 MiB are read.
History LoadHistory(const FileStore& files, const std::filesystem::path& historyFile);

}  // namespace korvane
