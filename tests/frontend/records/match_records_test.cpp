// Keeping matches: a match counts at once and its personal best is decided once; a replay file and
// a history line per match follow in the background, old replays are removed, and failures are
// told as notices without losing other files.
#include "frontend/records/match_records.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "frontend/records/record_store.h"
#include "frontend/records/replay_files.h"
#include "frontend/replay/replay_text.h"
#include "platform/desktop/safe_file.h"
#include "tests/frontend/fakes.h"
#include "tests/frontend/memory_file_store.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using std::chrono::system_clock;
using testing::HeldWork;
using testing::MemoryFileStore;

const system_clock::time_point kWhen = system_clock::from_time_t(1797128680);

Replay Match(MatchEndKind how, int16_t player, int16_t cpu) {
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

std::shared_ptr<const Replay> Shared(const Replay& replay) {
  return std::make_shared<const Replay>(replay);
}

// What the records told the game.
struct Heard {
  int changes = 0;
  std::vector<std::string> notices;
  std::vector<std::string> warnings;

  MatchRecords::Listener Listener() {
    return {[this] { ++changes; },
            [this](const std::vector<std::string>& n) {
              notices.insert(notices.end(), n.begin(), n.end());
            },
            [this](const std::string& w) { warnings.push_back(w); }};
  }
};

class OnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("korvane-records-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    folders_ = RecordFoldersFrom(root_.c_str(), nullptr, nullptr);
  }
  void TearDown() override { fs::remove_all(root_); }

  // A run of the game's records over these folders, the disk work done as it comes.
  std::unique_ptr<MatchRecords> Records(RecordFolders folders, size_t replaysKept = kReplaysKept) {
    auto records = std::make_unique<MatchRecords>(files_, std::move(folders), work_, replaysKept);
    records->SetListener(heard_.Listener());
    records->Load();
    return records;
  }

  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path root_;
  RecordFolders folders_;
  DiskFileStore files_;
  HeldWork work_{true};
  Heard heard_;
};

TEST_F(OnDisk, KeepsTheReplayAndAHistoryLine) {
  auto records = Records(folders_);
  const Replay replay = Match(MatchEndKind::Won, 50, 20);
  EXPECT_TRUE(records->Keep(Shared(replay), kWhen));  // the first won match of its kind
  EXPECT_TRUE(heard_.notices.empty());
  ASSERT_EQ(records->History().size(), 1u);
  const MatchRecord& kept = records->History()[0];
  EXPECT_TRUE(kept.personalBest);
  EXPECT_EQ(kept.replay, "2026-12-13_02-24-40_P50-C20.kvreplay");
  EXPECT_EQ(folders_.replays, root_ / ".local/share/korvane/replays");

  const ReplayReadResult read = ReadReplayText(Read(folders_.replays / kept.replay));
  ASSERT_TRUE(read.replay) << read.error;
  EXPECT_EQ(*read.replay, replay);

  const History history = LoadHistory(files_, folders_.history);
  ASSERT_EQ(history.matches.size(), 1u);
  EXPECT_EQ(history.matches[0], kept);
  EXPECT_EQ(kept.date, "2026-12-13T02:24:40Z");
  EXPECT_EQ(kept.seconds, 125);
  EXPECT_EQ(kept.end, MatchEndKind::Won);

  // A second match in the same second gets a name of its own; it sets no best.
  EXPECT_FALSE(records->Keep(Shared(Match(MatchEndKind::Won, 50, 20)), kWhen));
  EXPECT_EQ(records->History()[1].replay, "2026-12-13_02-24-40_P50-C20_2.kvreplay");
  EXPECT_FALSE(records->History()[1].personalBest);
  EXPECT_EQ(LoadHistory(files_, folders_.history).matches.size(), 2u);
}

// Beyond the newest replays (100 in the game, 3 here), those that set no personal best are removed.
TEST_F(OnDisk, RemovesOldReplaysButKeepsBests) {
  auto records = Records(folders_, 3);
  int second = 0;
  auto keep = [&](MatchEndKind how, int16_t player, int16_t cpu) {
    records->Keep(Shared(Match(how, player, cpu)), kWhen + std::chrono::seconds(second++));
    return records->History().back();
  };
  const MatchRecord best = keep(MatchEndKind::Won, 50, 0);
  ASSERT_TRUE(best.personalBest);
  const MatchRecord plain = keep(MatchEndKind::Stopped, 1, 2);
  keep(MatchEndKind::Lost, 0, 50);
  keep(MatchEndKind::Lost, 0, 50);
  EXPECT_TRUE(fs::exists(folders_.replays / plain.replay));
  std::ofstream(folders_.replays / "notes.txt") << "mine";
  keep(MatchEndKind::Lost, 0, 50);
  EXPECT_TRUE(fs::exists(folders_.replays / best.replay));
  EXPECT_FALSE(fs::exists(folders_.replays / plain.replay));
  EXPECT_TRUE(fs::exists(folders_.replays / "notes.txt"));
  size_t replays = 0;
  for (const auto& entry : fs::directory_iterator(folders_.replays)) {
    replays += IsReplayFileName(entry.path().filename().string());
  }
  EXPECT_EQ(replays, 4u);  // the newest 3 and the best
  EXPECT_EQ(LoadHistory(files_, folders_.history).matches.size(), 5u);
}

// A replays folder that cannot be made costs the replay only: the history still gets its line,
// with no replay named, and the game gets a notice.
TEST_F(OnDisk, AnUnwritableReplaysFolderIsANotice) {
  fs::create_directories(root_);
  std::ofstream(root_ / "blocker") << "a file where a folder should be";
  RecordFolders folders = folders_;
  folders.replays = root_ / "blocker" / "replays";
  auto records = Records(folders);
  records->Keep(Shared(Match(MatchEndKind::Won, 50, 20)), kWhen);
  ASSERT_EQ(heard_.notices.size(), 1u);
  EXPECT_NE(heard_.notices[0].find("The replay could not be saved: "), std::string::npos);
  EXPECT_EQ(records->History()[0].replay, "");
  const History history = LoadHistory(files_, folders.history);
  ASSERT_EQ(history.matches.size(), 1u);
  EXPECT_EQ(history.matches[0].replay, "");
  EXPECT_EQ(Read(root_ / "blocker"), "a file where a folder should be");
}

// A full disk under the history: a notice, and the replay saved all the same.
TEST_F(OnDisk, AFullDiskUnderTheHistoryIsANotice) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  RecordFolders folders = folders_;
  folders.history = "/dev/full";
  auto records = Records(folders);
  records->Keep(Shared(Match(MatchEndKind::Won, 50, 20)), kWhen);
  ASSERT_EQ(heard_.notices.size(), 1u);
  EXPECT_NE(heard_.notices[0].find("could not be added to the history: No space left on device"),
            std::string::npos)
      << heard_.notices[0];
  EXPECT_TRUE(fs::exists(folders.replays / records->History()[0].replay));
}

// A line cut short by a crash is skipped alone, with a warning when the history is read, and the
// next match's line starts a line of its own.
TEST_F(OnDisk, AppendsAfterALineCutShort) {
  Records(folders_)->Keep(Shared(Match(MatchEndKind::Won, 50, 20)), kWhen);
  std::ofstream(folders_.history, std::ios::app) << R"({"date":"2026-12-13T0)";
  auto records = Records(folders_);
  ASSERT_EQ(heard_.warnings.size(), 1u);
  EXPECT_NE(heard_.warnings[0].find("history line 2 skipped"), std::string::npos);
  records->Keep(Shared(Match(MatchEndKind::Lost, 20, 50)), kWhen);
  const History history = LoadHistory(files_, folders_.history);
  ASSERT_EQ(history.matches.size(), 2u);
  EXPECT_EQ(history.matches[1].end, MatchEndKind::Lost);
  EXPECT_EQ(history.warnings.size(), 1u);
}

// A history that cannot be read at all is an empty one, said in a warning; a missing one is
// simply empty.
TEST_F(OnDisk, AnUnreadableHistoryIsEmptyWithAWarning) {
  EXPECT_TRUE(Records(folders_)->History().empty());
  EXPECT_TRUE(heard_.warnings.empty());
  fs::create_directories(folders_.history);
  EXPECT_TRUE(Records(folders_)->History().empty());
  ASSERT_EQ(heard_.warnings.size(), 1u);
  EXPECT_EQ(heard_.warnings[0], "the history cannot be read: not a plain file");
}

class InMemory : public ::testing::Test {
 protected:
  InMemory() { records_.SetListener(heard_.Listener()); }

  MemoryFileStore files_;
  RecordFolders folders_{"/state/history.jsonl", "/share/replays", "/share/tour-progress.txt"};
  HeldWork work_;
  Heard heard_;
  MatchRecords records_{files_, folders_, work_};
};

// Play does not wait for the disk: the match is in the history, with its best decided, before
// anything is written; once the disk work is done its line names its replay.
TEST_F(InMemory, AMatchCountsAtOnceAndIsSavedAfterwards) {
  EXPECT_TRUE(records_.Keep(Shared(Match(MatchEndKind::Won, 50, 20)), kWhen));
  EXPECT_EQ(files_.writes, 0);
  EXPECT_EQ(work_.Waiting(), 1u);
  ASSERT_EQ(records_.History().size(), 1u);
  EXPECT_TRUE(records_.History()[0].personalBest);
  EXPECT_EQ(records_.History()[0].replay, "");
  EXPECT_EQ(heard_.changes, 1);
  work_.RunAll();
  EXPECT_EQ(records_.History()[0].replay, "2026-12-13_02-24-40_P50-C20.kvreplay");
  EXPECT_EQ(heard_.changes, 2);
  EXPECT_EQ(LoadHistory(files_, folders_.history).matches, records_.History());
}

// The best is decided once, when the match ends, against what this run counted: a match whose
// history line could not be saved still stands, and the next match's line agrees with what the
// player was shown.
TEST_F(InMemory, ABestIsDecidedOnceEvenWhenALineWasNotSaved) {
  files_.faults[folders_.history] = {FileFault::Failed, "Input/output error"};
  EXPECT_TRUE(records_.Keep(Shared(Match(MatchEndKind::Won, 50, 10)), kWhen));
  work_.RunAll();
  EXPECT_EQ(heard_.notices,
            (std::vector<std::string>{
                "The match could not be added to the history: Input/output error"}));
  files_.faults.clear();
  // A narrower win of the same kind: not a best in this run, nor in its history line.
  EXPECT_FALSE(records_.Keep(Shared(Match(MatchEndKind::Won, 50, 30)), kWhen));
  work_.RunAll();
  const History history = LoadHistory(files_, folders_.history);
  ASSERT_EQ(history.matches.size(), 1u);
  EXPECT_FALSE(history.matches[0].personalBest);
  EXPECT_EQ(history.matches[0].computerScore, 30);
}

// A match of two people is kept like any other: its replay in format 2, its history line naming the
// side this game played; it sets no personal best.
TEST_F(InMemory, KeepsAMatchOfTwoPeople) {
  Replay replay = Match(MatchEndKind::Won, 50, 20);
  replay.versus = VersusSide::Host;
  replay.farKeys = {{KeyBit(PlayKey::Left), 10}};
  EXPECT_FALSE(records_.Keep(Shared(replay), kWhen));
  work_.RunAll();
  EXPECT_TRUE(heard_.notices.empty());
  ASSERT_EQ(records_.History().size(), 1u);
  const MatchRecord& kept = records_.History()[0];
  EXPECT_FALSE(kept.personalBest);
  EXPECT_EQ(kept.versus, VersusSide::Host);

  const std::string text = files_.files.at(folders_.replays / kept.replay);
  EXPECT_EQ(text.substr(0, 24), "korvane-replay\nformat 2\n");
  const ReplayReadResult read = ReadReplayText(text);
  ASSERT_TRUE(read.replay) << read.error;
  EXPECT_EQ(*read.replay, replay);
  EXPECT_EQ(LoadHistory(files_, folders_.history).matches, records_.History());
}

// The last match is this run's own, else the newest replay in the history, else none.
// The guest of a network match played the far paddle: its line has its own score first and its
// own win; the host's and a match beside the player stay in the court's terms.
TEST(RecordOfMatch, ReadsFromTheSideThisGamePlayed) {
  struct Case {
    VersusSide side;
    MatchEndKind how;
    MatchEndKind recorded;
    int16_t ownScore;
    int16_t otherScore;
  };
  const Case cases[] = {
      {VersusSide::None, MatchEndKind::Won, MatchEndKind::Won, 50, 20},
      {VersusSide::Local, MatchEndKind::Lost, MatchEndKind::Lost, 50, 20},
      {VersusSide::Host, MatchEndKind::Won, MatchEndKind::Won, 50, 20},
      {VersusSide::Guest, MatchEndKind::Won, MatchEndKind::Lost, 20, 50},
      {VersusSide::Guest, MatchEndKind::Lost, MatchEndKind::Won, 20, 50},
      {VersusSide::Guest, MatchEndKind::Stopped, MatchEndKind::Stopped, 20, 50},
  };
  for (const Case& c : cases) {
    Replay replay = Match(c.how, 50, 20);
    replay.versus = c.side;
    const MatchRecord record = RecordOfMatch(replay);
    EXPECT_EQ(record.end, c.recorded) << VersusSideName(c.side);
    EXPECT_EQ(record.playerScore, c.ownScore) << VersusSideName(c.side);
    EXPECT_EQ(record.computerScore, c.otherScore) << VersusSideName(c.side);
  }
}

TEST_F(InMemory, TheLastMatchComesFromThisRunOrTheHistory) {
  EXPECT_EQ(records_.FindLastMatch().error, "No match has been played yet.");
  MatchRecord older = RecordOfMatch(Match(MatchEndKind::Won, 50, 20));
  older.replay = "old.kvreplay";
  MatchRecord newer = older;
  newer.replay = "";
  files_.Put(folders_.history, HistoryLine(older) + "\n" + HistoryLine(newer) + "\n");
  files_.Put(folders_.replays / "old.kvreplay", WriteReplayText(Match(MatchEndKind::Won, 50, 20)));
  records_.Load();
  ASSERT_TRUE(records_.FindLastMatch().replay);
  EXPECT_EQ(records_.FindLastMatch().replay->end.cpuScore, 20);

  files_.Put(folders_.replays / "old.kvreplay", "damaged");
  EXPECT_FALSE(records_.FindLastMatch().replay);
  EXPECT_TRUE(records_.FindLastMatch().error.starts_with("/share/replays/old.kvreplay: "));

  records_.Keep(Shared(Match(MatchEndKind::Lost, 10, 50)), kWhen);
  ASSERT_TRUE(records_.FindLastMatch().replay);
  EXPECT_EQ(records_.FindLastMatch().replay->end.cpuScore, 50);
}

}  // namespace
}  // namespace korvane
