// The page's game on its clock: the options file at start-up and at every change, the settings on
// request; a match started from the panel plays at the speed's pace, sounds its effects inside the
// pass that plays them, flashes its points while holding the next pass, is steered by the pointer
// once it moves, pauses when the page is hidden, ends with statistics and keeps its replay; a tour
// shows its card and line and keeps its progress.
#include "frontend/page/page_game.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/court_geometry.h"
#include "frontend/records/replay_files.h"
#include "frontend/replay/replay_text.h"
#include "frontend/tour/tour_progress.h"
#include "platform/desktop/safe_file.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

class View final : public PageView {
 public:
  void ShowTitleScreen(bool shown) override { titleShown = shown; }
  void ShowPanelChoices(const PanelSettings& choices) override { panel = choices; }
  void ShowStatistics(const MatchStatistics& shown, bool) override { statistics.push_back(shown); }
  void ShowFarSideName(const std::string& name) override { farSideName = name; }
  void ShowMenus(const MenuState& state) override { menus = state; }
  void ShowText(PageText what, const std::string& text) override {
    switch (what) {
      case PageText::ScoreLine:
        scoreLine = text;
        break;
      case PageText::LoopLine:
        loopLine = text;
        break;
      case PageText::StatusLine:
        statusLine = text;
        break;
      case PageText::TourLine:
        tourLine = text;
        break;
      default:
        notices.push_back(text);
        break;
    }
  }
  void ShowMusicWarning() override {}
  void ShowMessage(const Message& message) override { messages.push_back(message); }
  void ShowPaused(bool now) override { paused = now; }
  void ShowRecordsChanged() override {}
  void ShowTourCard(const TourCard& card) override { tourCard = card; }
  void HideTourCard() override { tourCard.reset(); }
  void ShowSteering(bool now) override { steering = now; }
  void FileChanged(FileChange change, const fs::path& file, std::string_view line) override {
    ++filesChanged;
    changes.push_back({change, file, std::string(line)});
  }
  void Close() override { closed = true; }

  std::string scoreLine, loopLine, statusLine, farSideName, tourLine;
  std::optional<TourCard> tourCard;
  bool titleShown = true;
  bool paused = false;
  bool steering = false;
  bool closed = false;
  PanelSettings panel;
  MenuState menus;
  std::vector<MatchStatistics> statistics;
  std::vector<std::string> notices;
  std::vector<Message> messages;
  int filesChanged = 0;
  struct Change {
    FileChange change;
    fs::path file;
    std::string line;
    friend bool operator==(const Change&, const Change&) = default;
  };
  std::vector<Change> changes;
};

class Desktop final : public DesktopActions {
 public:
  bool OpenTextFile(const std::string&) override { return true; }
  bool OpenAddress(const std::string&) override { return true; }
  bool InternetReported() override { return true; }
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
    if (!game->Running()) return;  // the title ball's bounces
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

  // A new game, with stand-ins that have seen nothing yet; `options` is the options file's content
  // (none when empty).
  void MakeGame(const std::string& options = "") {
    game_.reset();
    view_ = View();
    effects_ = Effects();
    music_ = Music();
    fs::remove_all(folder_ / "replays");
    fs::remove_all(folder_ / "config");
    if (!options.empty()) {
      fs::create_directories(folder_ / "config");
      std::ofstream(folder_ / "config" / "Korvane.cfg", std::ios::binary) << options;
    }
    game_ = std::make_unique<PageGame>(
        CourtPictures{}, Picture{}, PageServices{effects_, music_, desktop_, view_},
        PageFolders{folder_ / "program", folder_ / "config",
                    RecordFolders{folder_ / "history.jsonl", folder_ / "replays",
                                  folder_ / "tour-progress.txt"}},
        12345);
    effects_.game = game_.get();
    game_->Start();
  }

  // Plays a match with these panel settings.
  void Play(const PanelSettings& settings) {
    game_->SetPanelChoices(settings);
    game_->Core().Play();
  }

  std::string ConfigFile(const char* name) const {
    std::ifstream in(folder_ / "config" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
  View view_;
  Desktop desktop_;
  Effects effects_;
  Music music_;
  std::unique_ptr<PageGame> game_;
  double now_ = 1000;
};

TEST_F(PageGameTest, StartsWithTheOptionsFileOrTheDefaults) {
  struct Case {
    const char* file;
    Options expected;
  };
  const Case cases[] = {
      {"7,2,0,1,1\r\n", {7, 2, 0, 1, 1}},
      {"", kDefaultOptions},
      {"12,4,1,1,0\r\n", kDefaultOptions},  // a speed out of range: the defaults
  };
  for (const Case& c : cases) {
    MakeGame(c.file);
    EXPECT_EQ(game_->State().options, c.expected) << c.file;
    EXPECT_EQ(view_.menus.options, c.expected) << c.file;
    EXPECT_EQ(music_.loaded, std::vector<std::string>{"Song.xm"});
    EXPECT_EQ(music_.volume, SongVolume(c.expected.musicVolume));
    RunUntil(now_ + 2000, false);  // the status line scrolls through the song's name
    EXPECT_FALSE(view_.statusLine.empty());
    EXPECT_TRUE(view_.titleShown);
  }
}

// The options file is kept at every change of the options; the panel's settings when saved, and
// loading them shows them on the panel.
TEST_F(PageGameTest, KeepsTheOptionsAtEveryChangeAndTheSettingsOnRequest) {
  game_->Core().ChooseOption(OptionId::Speed, 8);
  EXPECT_EQ(ConfigFile("Korvane.cfg"), "8,4,1,1,0\r\n");
  game_->Core().ToggleOption(OptionId::HardCpu);
  EXPECT_EQ(ConfigFile("Korvane.cfg"), "8,4,1,1,1\r\n");
  const int changes = view_.filesChanged;
  EXPECT_GE(changes, 2);
  game_->SetPanelChoices({false, 20, 900, 2});
  game_->Core().SaveSettings();
  EXPECT_EQ(ConfigFile("Game.cfg"), "#FALSE#,20,900,2\r\n");
  EXPECT_EQ(view_.filesChanged, changes + 1);
  game_->Core().RestoreDefaults();
  EXPECT_EQ(view_.panel, kDefaultPanelSettings);
  game_->Core().LoadSettings();
  EXPECT_EQ(view_.panel, (PanelSettings{false, 20, 900, 2}));
  MakeGame(ConfigFile("Korvane.cfg"));
  EXPECT_EQ(game_->State().options.speed, 8);
}

// A loop game of 3000 frames at speed 5 takes 60 s of the page's clock, plus 300 ms for each point.
TEST_F(PageGameTest, PlaysAPassEveryFrameDelayOfThePagesClock) {
  Play({false, 150, 3000, 0});
  const double start = now_;
  RunUntil(start + 120000);
  ASSERT_FALSE(game_->Running());
  EXPECT_EQ(game_->FramesPlayed(), 3000);
  // No progressive scoring: every point is worth 10.
  const double points = (game_->State().player.score + game_->State().cpu.score) / 10;
  const double expectedMs = 3000 * 20 + points * 300;
  EXPECT_NEAR(now_ - start, expectedMs, expectedMs * 0.01);
  EXPECT_EQ(view_.loopLine, "Loops left: 0");
}

TEST_F(PageGameTest, EffectsSoundInsideThePassThatPlaysThem) {
  game_->SetKeys(KeyBit(PlayKey::Smash));  // held from the start: "Miss" in the 21st frame
  Play({true, 30, 4000, 0});
  RunUntil(now_ + 20000);
  ASSERT_GE(effects_.played.size(), 2u);
  for (const auto& effect : effects_.played) EXPECT_TRUE(effect.inPass) << effect.name;
  // Counted before the frame's own count goes up: the 21st frame shows 20 frames played.
  EXPECT_EQ(effects_.played.front().name, "Miss");
  EXPECT_EQ(effects_.played.front().frame, 20);
}

TEST_F(PageGameTest, APointFlashesForItsStagesAndHoldsTheNextPass) {
  game_->SetKeys(KeyBit(PlayKey::Left));  // away from the serve: a point comes soon
  Play({true, 10, 4000, 0});
  while (game_->Running() && view_.scoreLine == "Scores: P0, C0") {
    now_ += 1;
    game_->Advance(now_);
  }
  ASSERT_NE(view_.scoreLine, "Scores: P0, C0");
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
  ASSERT_EQ(view_.statistics.size(), 1u);
  EXPECT_EQ(view_.statistics[0].winner,
            game_->State().player.score > game_->State().cpu.score ? "Player" : "Computer");
}

// Two people beside each other: the second person's keys steer the far paddle; one pad plugged in
// is theirs, of two the first is the player's and the second theirs; the statistics name them
// "Player 2". Between such matches every pad is the player's.
// The page asks for a frame only when the game says something is due: advanced at those times
// alone, a match with points (and their flashes) plays and looks exactly as when advanced at every
// display frame, and nothing changes in between.
TEST_F(PageGameTest, NothingIsDueBetweenTheTimesTheGameGives) {
  struct Outcome {
    long frames;
    int16_t playerScore;
    int16_t cpuScore;
    std::vector<uint32_t> view;
  };
  const auto play = [this](bool onlyWhenDue) {
    MakeGame();
    game_->Advance(now_);                   // the page's clock runs from the start
    game_->SetKeys(KeyBit(PlayKey::Left));  // away from the serve: points come soon
    Play({false, 150, 400, 0});
    const double start = now_;
    while (game_->Running() && now_ < start + 60000) {
      if (onlyWhenDue) {
        // Work one timer starts for another may be due at once, at the next frame.
        const double due = game_->NextDueMs();
        EXPECT_GE(due, now_);
        if (!std::isfinite(due) || due < now_) break;
        if (due > now_) {  // just before it is due, nothing runs nor is drawn
          const long before = game_->FramesPlayed();
          game_->Court().TakeChanges();
          game_->Advance(std::nextafter(due, 0.0));
          EXPECT_EQ(game_->FramesPlayed(), before);
          EXPECT_TRUE(game_->Court().TakeChanges().empty());
        }
        now_ = due;
      } else {
        now_ += 1000.0 / 60;
      }
      game_->Advance(now_);
    }
    const ConstPixelBuffer pixels = game_->Court().View().Pixels();
    Outcome outcome{
        game_->FramesPlayed(), game_->State().player.score, game_->State().cpu.score, {}};
    for (int y = 0; y < pixels.height; ++y) {
      outcome.view.insert(outcome.view.end(), pixels.Row(y), pixels.Row(y) + pixels.width);
    }
    return outcome;
  };
  const Outcome everyFrame = play(false);
  const Outcome whenDue = play(true);
  EXPECT_EQ(whenDue.frames, 400);
  EXPECT_GT(whenDue.playerScore + whenDue.cpuScore, 0);
  EXPECT_EQ(whenDue.frames, everyFrame.frames);
  EXPECT_EQ(whenDue.playerScore, everyFrame.playerScore);
  EXPECT_EQ(whenDue.cpuScore, everyFrame.cpuScore);
  EXPECT_TRUE(whenDue.view == everyFrame.view);
  // The title screen after the match still has its ball to move.
  EXPECT_TRUE(std::isfinite(game_->NextDueMs()));
}

TEST_F(PageGameTest, APersonBesideThePlayerSteersTheFarPaddle) {
  const auto farX = [this] { return game_->State().cpu.centerX; };
  const auto nearY = [this] { return game_->State().player.centerY; };
  game_->SetPadKeys({KeyBit(PlayKey::Up)});
  EXPECT_EQ(game_->KeysHeld(), KeyBit(PlayKey::Up));
  EXPECT_EQ(game_->SecondKeysHeld(), 0);
  game_->SetPadKeys({});

  game_->SetPanelChoices({true, 10, 4000, 0});
  game_->SetKeys(0, KeyBit(PlayKey::Left));
  game_->Core().PlayVersusBeside();
  ASSERT_TRUE(view_.menus.versusBeside);
  RunUntil(now_ + 200);
  EXPECT_LT(farX(), 320);

  game_->SetKeys(0, 0);
  game_->SetPadKeys({KeyBit(PlayKey::Right)});
  EXPECT_EQ(game_->KeysHeld(), 0);
  EXPECT_EQ(game_->SecondKeysHeld(), KeyBit(PlayKey::Right));
  const int before = farX();
  RunUntil(now_ + 200);
  EXPECT_GT(farX(), before);

  game_->SetPadKeys({KeyBit(PlayKey::Up), KeyBit(PlayKey::Left)});
  EXPECT_EQ(game_->KeysHeld(), KeyBit(PlayKey::Up));
  EXPECT_EQ(game_->SecondKeysHeld(), KeyBit(PlayKey::Left));
  const int nearBefore = nearY();
  RunUntil(now_ + 200);
  EXPECT_LT(nearY(), nearBefore);

  // The player holds left, away from the serve: the person beside them wins the point.
  game_->SetPadKeys({});
  game_->SetKeys(KeyBit(PlayKey::Left), 0);
  RunUntil(now_ + 60000);
  ASSERT_FALSE(game_->Running());
  ASSERT_EQ(view_.statistics.size(), 1u);
  EXPECT_EQ(view_.statistics[0].winner, "Player 2");
  EXPECT_EQ(view_.farSideName, "Player 2");
  EXPECT_FALSE(view_.menus.versusBeside);
  game_->SetKeys(0, 0);
  game_->SetPadKeys({KeyBit(PlayKey::Down)});
  EXPECT_EQ(game_->KeysHeld(), KeyBit(PlayKey::Down));
}

TEST_F(PageGameTest, AHiddenPagePausesTheMatchInsteadOfRacingAfterwards) {
  Play({false, 150, 4000, 0});
  RunUntil(now_ + 1000);
  const long before = game_->FramesPlayed();
  game_->PageHidden();
  EXPECT_TRUE(view_.paused);
  game_->Advance(now_ + 30000);  // the browser draws nothing while the page is hidden
  now_ += 30000;
  EXPECT_EQ(game_->FramesPlayed(), before);
  game_->PageHidden();  // hidden again: stays paused
  EXPECT_TRUE(game_->Paused());
  game_->Core().TogglePause();
  EXPECT_FALSE(view_.paused);
  game_->Advance(now_ + 1);
  EXPECT_LE(game_->FramesPlayed() - before, 1);  // no burst for the 30 s away
  RunUntil(now_ + 1000);
  // 50 passes a second, less 15 when a point's flash came in that second.
  EXPECT_GE(game_->FramesPlayed() - before, 34);
  EXPECT_LE(game_->FramesPlayed() - before, 51);
}

TEST_F(PageGameTest, AnEndedMatchShowsItsStatisticsAndKeepsItsReplay) {
  game_->SetKeys(KeyBit(PlayKey::Left));  // away from the serve: a point comes soon
  std::string error;
  EXPECT_EQ(game_->LastReplayText(error), "");
  EXPECT_FALSE(error.empty());
  Play({true, 10, 4000, 0});
  EXPECT_FALSE(view_.titleShown);
  game_->SetPanelChoices({true, 500, 4000, 0});
  game_->Core().Play();  // a second Play while one runs changes nothing
  RunUntil(now_ + 600000);
  ASSERT_FALSE(game_->Running());
  EXPECT_TRUE(view_.titleShown);
  ASSERT_EQ(view_.statistics.size(), 1u);
  EXPECT_GE(view_.filesChanged, 2);  // the replay and the history line
  EXPECT_TRUE(view_.notices.empty());
  std::vector<fs::path> replays;
  for (const auto& entry : fs::directory_iterator(folder_ / "replays"))
    replays.push_back(entry.path());
  ASSERT_EQ(replays.size(), 1u);
  const auto read = ReadReplayFile(DiskFileStore{}, replays[0]);
  ASSERT_TRUE(read.replay) << read.error;
  EXPECT_EQ(read.replay->scoreLimit, 10);
  EXPECT_TRUE(fs::exists(folder_ / "history.jsonl"));
  const auto downloaded = ReadReplayText(game_->LastReplayText(error));
  ASSERT_TRUE(downloaded.replay) << downloaded.error;
  EXPECT_EQ(*downloaded.replay, *read.replay);
}

// A tour on the page: the opponent's card before the level, the tour's line while it plays (gone
// when it ends), the level kept with the tour's mark, and the furthest opponent reached in the
// page's own file, which the page's storage keeps.
TEST_F(PageGameTest, ATourShowsItsCardAndLineAndKeepsItsProgress) {
  game_->Core().PlayTour(1);
  ASSERT_TRUE(view_.tourCard);
  EXPECT_EQ(view_.tourCard->opponent, 1);
  EXPECT_TRUE(view_.menus.tourCard);
  game_->SetKeys(KeyBit(PlayKey::Left));  // away from the serve: the opponent scores soon
  game_->Core().Play();
  EXPECT_FALSE(view_.tourCard);
  RunUntil(now_ + 1000, false);
  EXPECT_TRUE(view_.tourLine.starts_with("Level 1: ")) << view_.tourLine;
  RunUntil(now_ + 600000);
  ASSERT_FALSE(game_->Running());
  EXPECT_EQ(view_.tourLine, "");
  EXPECT_FALSE(view_.tourCard);  // the last life went: the tour ended with a box
  ASSERT_FALSE(view_.messages.empty());
  EXPECT_EQ(view_.messages.back().title, "Tour");
  std::ifstream history(folder_ / "history.jsonl");
  const std::string line{std::istreambuf_iterator<char>(history), {}};
  EXPECT_NE(line.find("\"tour\":{\"level\":1,\"livesLeft\":0"), std::string::npos) << line;

  EXPECT_GE(view_.filesChanged, 2);  // the replay and the history line
  std::ofstream(folder_ / "tour-progress.txt") << TourProgressText(3);
  MakeGame();
  game_->Core().PlayTour(3);
  ASSERT_TRUE(view_.tourCard);
  EXPECT_EQ(view_.tourCard->opponent, 3);
}

TEST_F(PageGameTest, StopEndsTheMatchAfterItsPassEvenWhilePaused) {
  Play({true, 150, 4000, 0});
  RunUntil(now_ + 500);
  game_->Core().TogglePause();
  game_->Core().Stop();
  const long frames = game_->FramesPlayed();
  RunUntil(now_ + 100);
  EXPECT_FALSE(game_->Running());
  EXPECT_EQ(game_->FramesPlayed(), frames);
  EXPECT_FALSE(view_.paused);
  ASSERT_EQ(view_.statistics.size(), 1u);
}

// A pointer resting over the court as the match starts never steers; once it moves, the paddle
// follows it, and the cursor hides while it does.
TEST_F(PageGameTest, ThePointerSteersOnceItMoves) {
  const CourtPoint farLeft{40, 240};
  game_->PointerAt(farLeft, {100, 300});
  Play({true, 150, 4000, 0});
  const int32_t startX = game_->State().player.centerX;
  game_->PointerAt(farLeft, {100, 300});  // the same spot: it rests
  RunUntil(now_ + 400);
  EXPECT_EQ(game_->State().player.centerX, startX);
  EXPECT_FALSE(view_.steering);
  game_->PointerAt(farLeft, {60, 300});
  EXPECT_TRUE(view_.steering);
  RunUntil(now_ + 2000);
  EXPECT_LT(game_->State().player.centerX, startX);
  game_->Core().Stop();
  RunUntil(now_ + 200);
  EXPECT_FALSE(view_.steering);
}

// Each change to a file is told as it is: the replay written whole, the history's line added (the
// line itself, so that another tab's lines are kept beside it), the options replaced.
TEST_F(PageGameTest, EachChangeToAFileIsToldWithWhatChanged) {
  view_.changes.clear();
  game_->Core().ChooseOption(OptionId::Speed, 9);
  game_->SetKeys(KeyBit(PlayKey::Left));
  Play({true, 5, 4000, 0});
  RunUntil(now_ + 600000);
  ASSERT_FALSE(game_->Running());
  ASSERT_EQ(view_.changes.size(), 3u);
  EXPECT_EQ(view_.changes[0],
            (View::Change{FileChange::Replaced, folder_ / "config" / "Korvane.cfg", ""}));
  EXPECT_EQ(view_.changes[1].change, FileChange::Replaced);
  EXPECT_EQ(view_.changes[1].file.parent_path(), folder_ / "replays");
  EXPECT_EQ(view_.changes[2].change, FileChange::LineAdded);
  EXPECT_EQ(view_.changes[2].file, folder_ / "history.jsonl");
  std::ifstream history(folder_ / "history.jsonl", std::ios::binary);
  const std::string kept{std::istreambuf_iterator<char>(history), std::istreambuf_iterator<char>()};
  EXPECT_EQ(kept, view_.changes[2].line + "\n");
}

// What another tab kept and the page copied here: its options are taken, its history is read
// again, and any other file is only there to be read.
TEST_F(PageGameTest, FilesAnotherTabKeptAreTaken) {
  std::ofstream(folder_ / "config" / "Korvane.cfg", std::ios::binary) << "2,6,1,0,1\r\n";
  game_->FileChangedElsewhere(folder_ / "config" / "Korvane.cfg");
  EXPECT_EQ(game_->State().options, (Options{2, 6, 1, 0, 1}));
  EXPECT_EQ(view_.menus.options, game_->State().options);

  game_->SetKeys(KeyBit(PlayKey::Left));
  Play({true, 5, 4000, 0});
  RunUntil(now_ + 600000);
  ASSERT_EQ(game_->Core().Records().History().size(), 1u);
  std::string line;
  std::getline(std::ifstream(folder_ / "history.jsonl"), line);
  std::ofstream(folder_ / "history.jsonl", std::ios::app) << line << "\n";
  game_->FileChangedElsewhere(folder_ / "config" / "Game.cfg");
  EXPECT_EQ(game_->Core().Records().History().size(), 1u);
  game_->FileChangedElsewhere(folder_ / "history.jsonl");
  EXPECT_EQ(game_->Core().Records().History().size(), 2u);
}

// A finger on the steering pad moves the paddle by its movement, not by where it lands.
TEST_F(PageGameTest, TheSteeringPadMovesThePaddleByTheFingersMovement) {
  Play({true, 150, 4000, 0});
  RunUntil(now_ + 100);
  const int32_t startX = game_->State().player.centerX;
  game_->PadDown(5, {10, 400}, 200);  // far to the left of the pad: no jump
  RunUntil(now_ + 200);
  EXPECT_EQ(game_->State().player.centerX, startX);
  EXPECT_TRUE(view_.steering);
  game_->PadMoved(5, {40, 400});  // 30 of 200: 96 court pixels right, 24 frames of steps
  RunUntil(now_ + 600);
  EXPECT_NEAR(game_->State().player.centerX, startX + 96, 4);
  game_->Pointer().TouchUp(5);
  game_->Core().Stop();
  RunUntil(now_ + 200);
}

}  // namespace
}  // namespace korvane
