// Keeping matches on disk: the replay file, the history line, and the removal of old replays.
// Nothing here throws; a failure becomes a short notice the window can show.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/records/match_record.h"
#include "frontend/records/record_folders.h"
#include "frontend/records/replay_files.h"
#include "frontend/replay/replay.h"

namespace korvane {

// What keeping a match did.
struct KeptMatch {
  MatchRecord record;                 // as added to the history, personalBest included
  std::vector<std::string> notices;   // failures worth a short notice ("The replay could not ...")
  std::vector<std::string> warnings;  // damaged history lines skipped, old replays not removed
};

// Saves the replay of a match that has ended, adds its line to the history and removes replays
// beyond the newest `replaysKept` that set no personal best. A failure in one step never undoes
// another or touches other files. Each file written is flushed to the disk before it counts.
KeptMatch KeepMatch(const RecordFolders& folders, const Replay& replay,
                    std::chrono::system_clock::time_point endedAt,
                    size_t replaysKept = kReplaysKept);

// The history, oldest first; a missing file (or one that is not a regular file) is an empty
// history. Only the first 64 MiB are read.
History LoadHistory(const std::filesystem::path& historyFile);

// Adds one line with a single write to the end of the file (made with its folder when missing)
// and waits until it is on the disk. Nothing, or the reason it failed.
std::optional<std::string> AppendLine(const std::filesystem::path& file, std::string_view line);

// Writes the file whole under a temporary name beside it, flushes it to the disk and renames it
// into place, so a crash or a full disk never leaves half a file. Nothing, or the reason it failed.
std::optional<std::string> WriteWholeFile(const std::filesystem::path& file,
                                          std::string_view content);

}  // namespace korvane
