// Replay file names sort by date and say the score; old replays go, the newest 100 and the ones
// that set a personal best stay.
#include "frontend/records/replay_files.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

using std::chrono::system_clock;

// 2026-12-13 02:24:40 UTC.
const system_clock::time_point kWhen = system_clock::from_time_t(1797128680);

// A name is the UTC date and time, then the player's and computer's scores, an optional _n when
// names collide in the same second, and .kvreplay. Because the date leads, names sort by time.
TEST(ReplayFiles, NameSaysDateAndScore) {
  EXPECT_EQ(ReplayFileName(kWhen, 30, 20), "2026-12-13_02-24-40_P30-C20.kvreplay");
  EXPECT_EQ(ReplayFileName(kWhen, 0, 600, 2), "2026-12-13_02-24-40_P0-C600_2.kvreplay");
  EXPECT_EQ(IsoDate(kWhen), "2026-12-13T02:24:40Z");
  // Later matches sort after earlier ones.
  EXPECT_LT(ReplayFileName(kWhen, 99, 0), ReplayFileName(kWhen + std::chrono::seconds(1), 0, 0));
}

// Rejected names include hidden temporary copies, a missing or non-numeric score, an empty _
// suffix, an extra extension and a two-digit year.
TEST(ReplayFiles, RecognisesOnlyItsOwnNames) {
  for (const char* name :
       {"2026-12-13_02-24-40_P30-C20.kvreplay", "2026-12-13_02-24-40_P0-C600_2.kvreplay"}) {
    EXPECT_TRUE(IsReplayFileName(name)) << name;
  }
  for (const char* name :
       {"notes.txt", ".2026-12-13_02-24-40_P30-C20.kvreplay.Ab12Cd", "2026-12-13_02-24-40.kvreplay",
        "2026-12-13_02-24-40_P30-C20.kvreplay.bak", "2026-12-13_02-24-40_Px-C20.kvreplay",
        "2026-12-13_02-24-40_P30-C.kvreplay", "2026-12-13_02-24-40_P30-C20_.kvreplay",
        "26-12-13_02-24-40_P30-C20.kvreplay", ".kvreplay"}) {
    EXPECT_FALSE(IsReplayFileName(name)) << name;
  }
}

// Names one minute apart with the same score, so that their order depends on the minute alone.
std::string NameAt(int minute) {
  return ReplayFileName(kWhen + std::chrono::minutes(minute), 10, 0);
}

// Only names that IsReplayFileName accepts can be removed. The newest `keep` of them stay, and so
// does every protected name.
TEST(ReplayFiles, ChoosesTheOldReplaysToRemove) {
  struct Case {
    const char* rule;
    std::vector<std::string> names;
    std::set<std::string> protectedNames;
    size_t keep;
    std::vector<std::string> removed;
  };
  // A protected name still takes one of the kept places. With keep 2, minutes 2 and 3 are the
  // newest, and minute 3 being protected still leaves only minute 1 to go.
  const Case cases[] = {
      {"no more than kept: nothing goes", {NameAt(1), NameAt(2)}, {}, 2, {}},
      {"the oldest go",
       {NameAt(3), NameAt(1), NameAt(4), NameAt(2)},
       {},
       2,
       {NameAt(1), NameAt(2)}},
      {"a personal best stays however old",
       {NameAt(1), NameAt(2), NameAt(3), NameAt(4)},
       {NameAt(1)},
       2,
       {NameAt(2)}},
      {"a protected name among the newest does not free a place",
       {NameAt(1), NameAt(2), NameAt(3)},
       {NameAt(3)},
       2,
       {NameAt(1)}},
      {"other files are never removed",
       {"notes.txt", NameAt(1), ".tmp.kvreplay", NameAt(2)},
       {},
       1,
       {NameAt(1)}},
      {"keeping none removes every unprotected replay",
       {NameAt(1), NameAt(2)},
       {NameAt(2)},
       0,
       {NameAt(1)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReplaysToRemove(c.names, c.protectedNames, c.keep), c.removed) << c.rule;
  }
  // The game keeps 100.
  std::vector<std::string> many;
  // With 103 names, the default keep of 100 leaves minutes 0, 1 and 2 for removal, listed oldest
  // first.
  for (int minute = 0; minute < 103; ++minute) many.push_back(NameAt(minute));
  EXPECT_EQ(ReplaysToRemove(many, {}), (std::vector<std::string>{NameAt(0), NameAt(1), NameAt(2)}));
}

}  // namespace
}  // namespace korvane
