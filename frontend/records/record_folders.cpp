// Where the history, the replays and the tour's progress live: the XDG state and data folders.
#include "frontend/records/record_folders.h"

#include <cstdlib>

namespace korvane {

namespace {

std::filesystem::path XdgFolder(const char* value, const char* home, const char* fallback) {
  // The XDG value counts only when it is set, non-empty and absolute. Otherwise the folder falls
  // back to HOME plus the default; if HOME is also unset, the path is relative, such as
  // ".local/state".
  if (value && *value && std::filesystem::path(value).is_absolute()) return value;
  return std::filesystem::path(home ? home : "") / fallback;
}

}  // namespace

RecordFolders RecordFoldersFrom(const char* home, const char* xdgStateHome,
                                const char* xdgDataHome) {
  RecordFolders folders;
  // Example: with HOME=/home/a and XDG_STATE_HOME unset, the history file is
  // /home/a/.local/state/korvane/history.jsonl.
  folders.history = XdgFolder(xdgStateHome, home, ".local/state") / "korvane" / "history.jsonl";
  const std::filesystem::path data = XdgFolder(xdgDataHome, home, ".local/share") / "korvane";
  folders.replays = data / "replays";
  folders.tourProgress = data / "tour-progress.txt";
  return folders;
}

RecordFolders UserRecordFolders() {
  // getenv returns null for an unset variable, which RecordFoldersFrom treats as unset.
  return RecordFoldersFrom(std::getenv("HOME"), std::getenv("XDG_STATE_HOME"),
                           std::getenv("XDG_DATA_HOME"));
}

}  // namespace korvane
