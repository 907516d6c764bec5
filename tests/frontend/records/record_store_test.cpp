// Keeping matches on disk: a replay file and a history line per match, old replays removed, and
// failures told as notices without losing other files.
#include "frontend/records/record_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "frontend/records/replay_files.h"
#include "frontend/replay/replay_text.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using std::chrono::system_clock;

const system_clock::time_point kWhen = system_clock::from_time_t(1797128680);

class RecordStore : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("korvane-records-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    folders_ = RecordFoldersFrom(root_.c_str(), nullptr, nullptr);
  }
  void TearDown() override { fs::remove_all(root_); }

  static Replay Match(MatchEndKind how, int16_t player, int16_t cpu) {
    Replay replay;
    replay.gameVersion = "1.1";
    replay.scoreLimit = 50;
    replay.keys = {{0, 10}};
    replay.points = {{10, player > cpu}};
    replay.draws = {0.5};
    replay.end = {how, 10, player, cpu, 125400};
    if (how == MatchEndKind::Stopped) replay.changes = {{10, ChangeKind::EndRequest, 0}};
    return replay;
  }

  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path root_;
  RecordFolders folders_;
};

TEST_F(RecordStore, KeepsTheReplayAndAHistoryLine) {
  const Replay replay = Match(MatchEndKind::Won, 50, 20);
  const KeptMatch kept = KeepMatch(folders_, replay, kWhen);
  EXPECT_TRUE(kept.notices.empty());
  EXPECT_TRUE(kept.record.personalBest);  // the first won match of its kind
  EXPECT_EQ(kept.record.replay, "2026-12-13_02-24-40_P50-C20.kvreplay");
  EXPECT_EQ(folders_.replays, root_ / ".local/share/korvane/replays");

  const ReplayReadResult read = ReadReplayText(Read(folders_.replays / kept.record.replay));
  ASSERT_TRUE(read.replay) << read.error;
  EXPECT_EQ(*read.replay, replay);

  const History history = LoadHistory(folders_.history);
  ASSERT_EQ(history.matches.size(), 1u);
  EXPECT_EQ(history.matches[0], kept.record);
  EXPECT_EQ(kept.record.date, "2026-12-13T02:24:40Z");
  EXPECT_EQ(kept.record.seconds, 125);
  EXPECT_EQ(kept.record.end, MatchEndKind::Won);

  // A second match in the same second gets a name of its own; it sets no best.
  const KeptMatch second = KeepMatch(folders_, Match(MatchEndKind::Won, 50, 20), kWhen);
  EXPECT_EQ(second.record.replay, "2026-12-13_02-24-40_P50-C20_2.kvreplay");
  EXPECT_FALSE(second.record.personalBest);
  EXPECT_EQ(LoadHistory(folders_.history).matches.size(), 2u);
}

// A match of two people is kept like any other: its replay in format 2, its history line naming the
// side this game played; it sets no personal best.
TEST_F(RecordStore, KeepsAMatchOfTwoPeople) {
  Replay replay = Match(MatchEndKind::Won, 50, 20);
  replay.versus = VersusSide::Host;
  replay.farKeys = {{KeyBit(PlayKey::Left), 10}};
  const KeptMatch kept = KeepMatch(folders_, replay, kWhen);
  EXPECT_TRUE(kept.notices.empty());
  EXPECT_FALSE(kept.record.personalBest);
  EXPECT_EQ(kept.record.versus, VersusSide::Host);

  const std::string text = Read(folders_.replays / kept.record.replay);
  EXPECT_EQ(text.substr(0, 24), "korvane-replay\nformat 2\n");
  const ReplayReadResult read = ReadReplayText(text);
  ASSERT_TRUE(read.replay) << read.error;
  EXPECT_EQ(*read.replay, replay);
  const History history = LoadHistory(folders_.history);
  ASSERT_EQ(history.matches.size(), 1u);
  EXPECT_EQ(history.matches[0], kept.record);
}

// Beyond the newest replays (100 in the game, 3 here), those that set no personal best are removed.
TEST_F(RecordStore, RemovesOldReplaysButKeepsBests) {
  auto keep = [&](MatchEndKind how, int16_t player, int16_t cpu, int second) {
    return KeepMatch(folders_, Match(how, player, cpu), kWhen + std::chrono::seconds(second), 3);
  };
  const KeptMatch best = keep(MatchEndKind::Won, 50, 0, 0);
  ASSERT_TRUE(best.record.personalBest);
  const KeptMatch plain = keep(MatchEndKind::Stopped, 1, 2, 1);
  keep(MatchEndKind::Lost, 0, 50, 2);
  keep(MatchEndKind::Lost, 0, 50, 3);
  EXPECT_TRUE(fs::exists(folders_.replays / plain.record.replay));
  std::ofstream(folders_.replays / "notes.txt") << "mine";
  keep(MatchEndKind::Lost, 0, 50, 4);
  EXPECT_TRUE(fs::exists(folders_.replays / best.record.replay));
  EXPECT_FALSE(fs::exists(folders_.replays / plain.record.replay));
  EXPECT_TRUE(fs::exists(folders_.replays / "notes.txt"));
  size_t replays = 0;
  for (const auto& entry : fs::directory_iterator(folders_.replays)) {
    replays += IsReplayFileName(entry.path().filename().string());
  }
  EXPECT_EQ(replays, 4u);  // the newest 3 and the best
  EXPECT_EQ(LoadHistory(folders_.history).matches.size(), 5u);
}

// A replays folder that cannot be made costs the replay only: the history still gets its line,
// with no replay named, and the window gets a notice.
TEST_F(RecordStore, AnUnwritableReplaysFolderIsANotice) {
  fs::create_directories(root_);
  std::ofstream(root_ / "blocker") << "a file where a folder should be";
  RecordFolders folders = folders_;
  folders.replays = root_ / "blocker" / "replays";
  const KeptMatch kept = KeepMatch(folders, Match(MatchEndKind::Won, 50, 20), kWhen);
  ASSERT_EQ(kept.notices.size(), 1u);
  EXPECT_NE(kept.notices[0].find("The replay could not be saved: "), std::string::npos);
  EXPECT_EQ(kept.record.replay, "");
  const History history = LoadHistory(folders.history);
  ASSERT_EQ(history.matches.size(), 1u);
  EXPECT_EQ(history.matches[0].replay, "");
  EXPECT_EQ(Read(root_ / "blocker"), "a file where a folder should be");
}

// A full disk under the history: a notice, and the replay saved all the same.
TEST_F(RecordStore, AFullDiskUnderTheHistoryIsANotice) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  RecordFolders folders = folders_;
  folders.history = "/dev/full";
  const KeptMatch kept = KeepMatch(folders, Match(MatchEndKind::Won, 50, 20), kWhen);
  ASSERT_EQ(kept.notices.size(), 1u);
  EXPECT_NE(kept.notices[0].find("could not be added to the history: No space left on device"),
            std::string::npos)
      << kept.notices[0];
  EXPECT_TRUE(fs::exists(folders.replays / kept.record.replay));
}

// A line cut short by a crash is skipped alone, and the next match's line starts a line of its own.
TEST_F(RecordStore, AppendsAfterALineCutShort) {
  KeepMatch(folders_, Match(MatchEndKind::Won, 50, 20), kWhen);
  std::ofstream(folders_.history, std::ios::app) << R"({"date":"2026-12-13T0)";
  const KeptMatch kept = KeepMatch(folders_, Match(MatchEndKind::Lost, 20, 50), kWhen);
  ASSERT_EQ(kept.warnings.size(), 1u);
  EXPECT_NE(kept.warnings[0].find("history line 2 skipped"), std::string::npos);
  const History history = LoadHistory(folders_.history);
  ASSERT_EQ(history.matches.size(), 2u);
  EXPECT_EQ(history.matches[1].end, MatchEndKind::Lost);
  EXPECT_EQ(history.warnings.size(), 1u);
}

// The whole-file write replaces a file only once the new one is complete.
TEST_F(RecordStore, WholeFileWritesReplaceOrLeaveAlone) {
  fs::create_directories(root_);
  const fs::path file = root_ / "f.txt";
  EXPECT_FALSE(WriteWholeFile(file, "old"));
  EXPECT_FALSE(WriteWholeFile(file, "new"));
  EXPECT_EQ(Read(file), "new");
  EXPECT_TRUE(WriteWholeFile(root_ / "missing" / "f.txt", "x"));  // no such folder: a reason
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root_)) ++entries;
  EXPECT_EQ(entries, 1u);  // no temporary file left behind
}

}  // namespace
}  // namespace korvane
