// The opponents reached, kept in a small file: what it reads back, what a damaged file means, and
// that only a further level is written.
#include "frontend/tour/tour_progress.h"

#include <gtest/gtest.h>

#include "engine/opponents.h"
#include "tests/frontend/memory_file_store.h"

namespace korvane {
namespace {

// The file reads back what was written; anything else means only the first opponent.
TEST(TourProgress, ReadsWhatItWroteAndNothingElse) {
  for (int reached = 1; reached <= kOpponentCount; ++reached) {
    EXPECT_EQ(ReachedInText(TourProgressText(reached)), reached);
  }
  EXPECT_EQ(TourProgressText(3), "korvane-tour\nreached 3\n");
  struct Case {
    const char* text;
    int reached;
  };
  const Case cases[] = {
      {"", 1},
      {"korvane-tour\n", 1},
      {"korvane-tour\nreached\n", 1},
      {"korvane-tour\nreached 7", 1},  // cut before its line end
      {"korvane-tour\nreached 7\r\n", 7},
      {"korvane-tour\nreached x7\n", 1},
      {"korvane-tour\nreached 7 8\n", 1},
      {"korvane-tour\nreached -2\n", 1},
      {"korvane-tour\nreached 12\n", kOpponentCount},
      {"reached 7\n", 1},
      {"\x89PNG\r\n", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(ReachedInText(c.text), c.reached) << c.text;
}

// Only a level beyond what is kept is written, its folder made first; a store that refuses says
// why and nothing else changes.
TEST(TourProgress, RemembersOnlyAFurtherLevel) {
  testing::MemoryFileStore files;
  const std::filesystem::path file = "/data/korvane/tour-progress.txt";
  EXPECT_EQ(ReadReachedOpponent(files, file), 1);
  EXPECT_TRUE(RememberReached(files, file, 1).Ok());
  EXPECT_EQ(files.writes, 0);
  EXPECT_TRUE(RememberReached(files, file, 4).Ok());
  EXPECT_EQ(ReadReachedOpponent(files, file), 4);
  EXPECT_TRUE(RememberReached(files, file, 3).Ok());
  EXPECT_EQ(ReadReachedOpponent(files, file), 4);
  EXPECT_EQ(files.writes, 1);
  files.faults[file] = {FileFault::Failed, "Disk full"};
  const FileStatus refused = RememberReached(files, file, 6);
  EXPECT_FALSE(refused.Ok());
  EXPECT_EQ(refused.reason, "Disk full");
  files.faults.clear();
  EXPECT_EQ(ReadReachedOpponent(files, file), 4);
}

}  // namespace
}  // namespace korvane
