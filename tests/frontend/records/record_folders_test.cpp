// The history goes to the XDG state folder, the replays and the tour's progress to the data folder,
// with their defaults.
#include "frontend/records/record_folders.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

TEST(RecordFolders, FollowTheXdgFoldersWithTheirDefaults) {
  struct Case {
    const char* state;
    const char* data;
    const char* history;
    const char* replays;
  };
  const Case cases[] = {
      {nullptr, nullptr, "/home/ann/.local/state/korvane/history.jsonl",
       "/home/ann/.local/share/korvane/replays"},
      {"/var/st", "/var/da", "/var/st/korvane/history.jsonl", "/var/da/korvane/replays"},
      {"", "", "/home/ann/.local/state/korvane/history.jsonl",
       "/home/ann/.local/share/korvane/replays"},
      {"relative/state", "/d", "/home/ann/.local/state/korvane/history.jsonl",
       "/d/korvane/replays"},
  };
  for (const Case& c : cases) {
    const RecordFolders folders = RecordFoldersFrom("/home/ann", c.state, c.data);
    EXPECT_EQ(folders.history, c.history);
    EXPECT_EQ(folders.replays, c.replays);
    EXPECT_EQ(folders.tourProgress, folders.replays.parent_path() / "tour-progress.txt");
  }
}

}  // namespace
}  // namespace korvane
