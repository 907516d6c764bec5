// Where the history, the replays and the tour's progress live: the XDG state and data folders.
#pragma once

#include <filesystem>

namespace korvane {

struct RecordFolders {
  std::filesystem::path history;  // the history file: $XDG_STATE_HOME/korvane/history.jsonl
  std::filesystem::path replays;  // the replays folder: $XDG_DATA_HOME/korvane/replays
  // The tour's opponents reached: $XDG_DATA_HOME/korvane/tour-progress.txt
  std::filesystem::path tourProgress;
};

// From the environment's values (null when unset). An XDG folder that is unset, empty or not an
// absolute path gives way to its default under HOME (~/.local/state, ~/.local/share).
RecordFolders RecordFoldersFrom(const char* home, const char* xdgStateHome,
                                const char* xdgDataHome);

// From this process's environment.
RecordFolders UserRecordFolders();

}  // namespace korvane
