// The page's game on its clock: a match started with the stored settings plays at the speed's pace,
// sounds its effects inside the pass that plays them, flashes its points while holding the next
// pass, pauses when the page is hidden, ends with statistics and keeps its replay and history.
#include "platform/web/page_game.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/court_geometry.h"
#include "frontend/records/replay_files.h"
#include "frontend/replay/replay_text.h"
#include "platform/desktop/safe_file.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

class Presenter final : public PagePresenter {
 public:
  void ShowScoreLine(const std::string& text) override { scoreLine = text; }
  void ShowLoopLine(const std::string& text) override { loopLine = text; }
  void ShowStatusText(const std::string& text) override { statusText = text; }
  void ShowMatchRunning(bool now) override { running = now; }
  void ShowPaused(bool now) override { paused = now; }
  void ShowStatistics(const MatchStatistics& shown) override { statistics.push_back(shown); }
  void ShowNotice(const std::string& text) override { notices.push_back(text); }
  void FilesChanged() override { ++filesChanged; }

  std::string scoreLine, loopLine, statusText;
  bool running = false;
  bool paused = false;
  std::vector<MatchStatistics> statistics;
  std::vector<std::string> notices;
  int filesChanged = 0;
};

// Notes each effect with the frame it came in and whether a pass was running then.
class Effects final : public EffectPlayer {
 public:
  struct Played {
    std::string name;
    long frame;
    bool inPass;
  };
  void PlayEffect(std::string_view name) override {
    played.push_back({std::string(name), game->FramesPlayed(), game->InPass()});
  }
  const PageGame* game = nullptr;
  std::vector<Played> played;
};

class Music final : public MusicLibrary {
 public:
  bool OpenOutput(int32_t) override { return true; }
  int32_t LoadSong(const std::string& path) override {
    loaded.push_back(fs::path(path).filename().string());
    return static_cast<int32_t>(loaded.size());
  }
  void PlaySong(int32_t handle) override { playing = handle; }
  void StopSong(int32_t) override {}
  void ReleaseSong(int32_t) override {}
  void SetSongVolume(int32_t, int32_t value) override { volume = value; }
  void CloseOutput() override {}
  std::vector<std::string> loaded;
  int32_t playing = 0;
  int32_t volume = -1;
};

class PageGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("korvane_page_game_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "program" / "Music");
    std::ofstream(folder_ / "program" / "Music" / "Song.xm") << "Extended Module: ";
    MakeGame();
  }
  void TearDown() override {
    game_.reset();
    fs::remove_all(folder_);
  }

  // A new game, with stand-ins that have seen nothing yet.
  void MakeGame() {
    game_.reset();
    presenter_ = Presenter();
    effects_ = Effects();
    music_ = Music();
    fs::remove_all(folder_ / "replays");
    game_ = std::make_unique<PageGame>(
        CourtPictures{}, PageServices{effects_, music_, presenter_}, folder_ / "program",
        RecordFolders{folder_ / "history.jsonl", folder_ / "replays"}, 12345);
    effects_.game = game_.get();
  }

  // The page draws 60 times a second until `untilMs` of its clock, or until the match ends.
  void RunUntil(double untilMs, bool stopAtEnd = true) {
    while (now_ < untilMs) {
      now_ += 1000.0 / 60;
      game_->Advance(now_);
      if (stopAtEnd && !game_->Running()) return;
    }
  }

  fs::path folder_;
  Presenter presenter_;
  Effects effects_;
  Music music_;
  std::unique_ptr<PageGame> game_;
  double now_ = 1000;
};

TEST_F(PageGameTest, StartsWithTheStoredLinesOrTheDefaults) {
  struct Case {
    const char* options;
    const char* expected;
  };
  const Case cases[] = {
      {"7,2,0,1,1\r\n", "7,2,0,1,1\r\n"},
      {"", "5,4,1,1,0\r\n"},
      {"12,4,1,1,0\r\n", "5,4,1,1,0\r\n"},  // a speed out of range: the defaults
  };
  for (const Case& c : cases) {
    MakeGame();
    game_->Start(c.options, "");
    EXPECT_EQ(game_->OptionsLine(), c.expected) << c.options;
    EXPECT_EQ(music_.loaded, std::vector<std::string>{"Song.xm"});
    EXPECT_EQ(music_.volume, SongVolume(game_->State().options.musicVolume));
    EXPECT_NE(presenter_.statusText.find("Song.xm"), std::string::npos);
  }
}

// A loop game of 3000 frames at speed 5 takes 60 s of the page's clock, plus 300 ms for each point.
TEST_F(PageGameTest, PlaysAPassEveryFrameDelayOfThePagesClock) {
  game_->Start("5,4,1,1,0\r\n", "#FALSE#,150,3000,0\r\n");
  game_->Play();
  const double start = now_;
  RunUntil(start + 120000);
  ASSERT_FALSE(game_->Running());
  EXPECT_EQ(game_->FramesPlayed(), 3000);
  // No progressive scoring: every point is worth 10.
  const double points = (game_->State().player.score + game_->State().cpu.score) / 10;
  const double expectedMs = 3000 * 20 + points * 300;
  EXPECT_NEAR(now_ - start, expectedMs, expectedMs * 0.01);
  EXPECT_EQ(presenter_.loopLine, "Loops left: 0");
}

TEST_F(PageGameTest, EffectsSoundInsideThePassThatPlaysThem) {
  game_->Start("", "#TRUE#,30,4000,0\r\n");
  game_->SetKeys(KeyBit(PlayKey::Smash));  // held from the start: "Miss" in the 21st frame
  game_->Play();
  RunUntil(now_ + 20000);
  ASSERT_GE(effects_.played.size(), 2u);
  for (const auto& effect : effects_.played) EXPECT_TRUE(effect.inPass) << effect.name;
  // Counted before the frame's own count goes up: the 21st frame shows 20 frames played.
  EXPECT_EQ(effects_.played.front().name, "Miss");
  EXPECT_EQ(effects_.played.front().frame, 20);
}

TEST_F(PageGameTest, APointFlashesForItsStagesAndHoldsTheNextPass) {
  game_->Start("", "#TRUE#,10,4000,0\r\n");
  game_->SetKeys(KeyBit(PlayKey::Left));  // away from the serve: a point comes soon
  game_->Play();
  while (game_->Running() && presenter_.scoreLine == "Scores: P0, C0") {
    now_ += 1;
    game_->Advance(now_);
  }
  ASSERT_NE(presenter_.scoreLine, "Scores: P0, C0");
  const long frames = game_->FramesPlayed();
  // The stages go over the court's centre, which lies inside every depth frame: solid in the
  // winner's bright colour from 150 ms, dark from 225 ms.
  const bool playerWon = game_->State().player.score > 0;
  const auto centre = [this] { return ColourOf(game_->Court().View().Pixels().Row(240)[320]); };
  const Colour bright = playerWon ? RGB(0, 255, 0) : RGB(255, 0, 0);
  const Colour dark = playerWon ? RGB(0, 128, 0) : RGB(128, 0, 0);
  game_->Advance(now_ + 150);
  EXPECT_EQ(centre(), bright);
  game_->Advance(now_ + 224);
  EXPECT_EQ(centre(), bright);
  game_->Advance(now_ + 225);
  EXPECT_EQ(centre(), dark);
  // The match ends with that point (limit 10), 300 ms and a frame delay after it.
  game_->Advance(now_ + 299);
  EXPECT_TRUE(game_->Running());
  game_->Advance(now_ + 321);
  EXPECT_FALSE(game_->Running());
  EXPECT_EQ(game_->FramesPlayed(), frames);
  ASSERT_EQ(presenter_.statistics.size(), 1u);
  EXPECT_EQ(presenter_.statistics[0].winner,
            game_->State().player.score > game_->State().cpu.score ? "Player" : "Computer");
}

TEST_F(PageGameTest, AHiddenPagePausesTheMatchInsteadOfRacingAfterwards) {
  game_->Start("", "#FALSE#,150,4000,0\r\n");
  game_->Play();
  RunUntil(now_ + 1000);
  const long before = game_->FramesPlayed();
  game_->PauseIfPlaying();
  EXPECT_TRUE(presenter_.paused);
  game_->Advance(now_ + 30000);  // the browser draws nothing while the page is hidden
  now_ += 30000;
  EXPECT_EQ(game_->FramesPlayed(), before);
  game_->PauseIfPlaying();  // hidden again: stays paused
  EXPECT_TRUE(game_->Paused());
  game_->TogglePause();
  EXPECT_FALSE(presenter_.paused);
  game_->Advance(now_ + 1);
  EXPECT_LE(game_->FramesPlayed() - before, 1);  // no burst for the 30 s away
  RunUntil(now_ + 1000);
  // 50 passes a second, less 15 when a point's flash came in that second.
  EXPECT_GE(game_->FramesPlayed() - before, 34);
  EXPECT_LE(game_->FramesPlayed() - before, 51);
}

TEST_F(PageGameTest, AnEndedMatchShowsItsStatisticsAndKeepsItsReplay) {
  game_->Start("", "#TRUE#,10,4000,0\r\n");
  game_->SetKeys(KeyBit(PlayKey::Left));  // away from the serve: a point comes soon
  game_->Play();
  EXPECT_TRUE(presenter_.running);
  game_->Play();  // a second Play while one runs changes nothing
  RunUntil(now_ + 600000);
  ASSERT_FALSE(game_->Running());
  EXPECT_FALSE(presenter_.running);
  ASSERT_EQ(presenter_.statistics.size(), 1u);
  EXPECT_EQ(presenter_.filesChanged, 1);
  EXPECT_TRUE(presenter_.notices.empty());
  std::vector<fs::path> replays;
  for (const auto& entry : fs::directory_iterator(folder_ / "replays"))
    replays.push_back(entry.path());
  ASSERT_EQ(replays.size(), 1u);
  const auto read = ReadReplayFile(DiskFileStore{}, replays[0]);
  ASSERT_TRUE(read.replay) << read.error;
  EXPECT_EQ(read.replay->scoreLimit, 10);
  EXPECT_TRUE(fs::exists(folder_ / "history.jsonl"));
}

TEST_F(PageGameTest, StopEndsTheMatchAfterItsPassEvenWhilePaused) {
  game_->Start("", "#TRUE#,150,4000,0\r\n");
  game_->Play();
  RunUntil(now_ + 500);
  game_->TogglePause();
  game_->Stop();
  const long frames = game_->FramesPlayed();
  RunUntil(now_ + 100);
  EXPECT_FALSE(game_->Running());
  EXPECT_EQ(game_->FramesPlayed(), frames);
  EXPECT_FALSE(presenter_.paused);
  ASSERT_EQ(presenter_.statistics.size(), 1u);
}

}  // namespace
}  // namespace korvane
