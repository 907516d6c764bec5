// Reading a replay file through the game's file store: each trouble with the file is named, and a
// file whose size cannot be learnt is not called too big.
#include <gtest/gtest.h>

#include "frontend/replay/replay_text.h"
#include "tests/frontend/memory_file_store.h"

namespace korvane {
namespace {

using testing::MemoryFileStore;

Replay ShortMatch() {
  Replay replay;
  replay.gameVersion = "1.1";
  replay.loops = 2;
  replay.draws = {0.25};
  replay.keys = {{0, 2}};
  replay.end = {MatchEndKind::Tied, 2, 0, 0, 80};
  return replay;
}

TEST(ReplayFile, ReadsAReplayOrSaysWhatIsWrongWithTheFile) {
  MemoryFileStore files;
  files.Put("/r/good.kvreplay", WriteReplayText(ShortMatch()));
  files.Put("/r/huge.kvreplay", std::string((64u << 20) + 1, 'x'));
  files.Put("/r/text.kvreplay", "not a replay\n");
  files.faults["/r/locked.kvreplay"] = {FileFault::Failed, "Permission denied"};
  files.faults["/r/odd.kvreplay"] = {FileFault::Failed, "Input/output error"};

  const ReplayReadResult good = ReadReplayFile(files, "/r/good.kvreplay");
  ASSERT_TRUE(good.replay) << good.error;
  EXPECT_EQ(*good.replay, ShortMatch());

  const struct {
    const char* file;
    const char* error;
  } cases[] = {
      {"/r/missing.kvreplay", "there is no replay file /r/missing.kvreplay"},
      {"/r/huge.kvreplay", "/r/huge.kvreplay is too big to be a replay"},
      {"/r/locked.kvreplay",
       "the replay file /r/locked.kvreplay cannot be read: Permission denied"},
      {"/r/odd.kvreplay", "the replay file /r/odd.kvreplay cannot be read: Input/output error"},
  };
  for (const auto& c : cases) {
    const ReplayReadResult read = ReadReplayFile(files, c.file);
    EXPECT_FALSE(read.replay) << c.file;
    EXPECT_EQ(read.error, c.error);
  }
  const ReplayReadResult text = ReadReplayFile(files, "/r/text.kvreplay");
  EXPECT_FALSE(text.replay);
  EXPECT_TRUE(text.error.starts_with("/r/text.kvreplay: ")) << text.error;
}

// A copy of the player's file (one the page was given) is named as the player knows it.
TEST(ReplayFile, ACopyIsNamedAsThePlayerKnowsIt) {
  MemoryFileStore files;
  files.Put("/tmp/copy", "notes");
  files.faults["/tmp/locked"] = {FileFault::Failed, "Permission denied"};
  const struct {
    const char* file;
    const char* error;
  } cases[] = {
      {"/tmp/copy",
       "my match.txt: line 1: not a Korvane replay: the first line is not 'korvane-replay'"},
      {"/tmp/gone", "there is no replay file my match.txt"},
      {"/tmp/locked", "the replay file my match.txt cannot be read: Permission denied"},
  };
  for (const auto& c : cases) {
    const ReplayReadResult read = ReadReplayFile(files, c.file, "my match.txt");
    EXPECT_FALSE(read.replay) << c.file;
    EXPECT_EQ(read.error, c.error);
  }
}

}  // namespace
}  // namespace korvane
