// The game around the match without a window: what each command does and what the front end is
// told, with a presenter, timers, files and disk work that the tests hold in their hands.
#include "frontend/game_core.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/court_geometry.h"
#include "engine/opponents.h"
#include "frontend/records/tour_bests.h"
#include "frontend/replay/replay_text.h"
#include "frontend/tour/tour_progress.h"
#include "tests/frontend/fakes.h"
#include "tests/frontend/memory_file_store.h"
#include "tests/frontend/net/memory_gate.h"

namespace korvane {
namespace {

using testing::FakeClock;
using testing::HeldKeys;
using testing::HeldWork;
using testing::LenientRandom;
using testing::ManualTimer;
using testing::MemoryFileStore;
using testing::MemoryGate;
using testing::MemoryNetwork;
using testing::RecordingEffects;

class RecordingPresenter final : public GamePresenter {
 public:
  void ShowTitleScreen(bool shown) override { titleShown = shown; }
  PanelSettings PanelChoices() const override { return panel; }
  void ShowPanelChoices(const PanelSettings& choices) override { panel = choices; }
  void ShowStatistics(const MatchStatistics& shown, bool best) override {
    statistics.push_back(shown);
    personalBest = best;
  }
  void ShowMenus(const MenuState& shown) override { menus = shown; }
  void ShowStatusLine(const std::string& text) override { statusLine = text; }
  void ShowScoreLine(const std::string& text) override { scoreLine = text; }
  void ShowLoopLine(const std::string& text) override { loopLine = text; }
  void ShowMusicWarning() override { musicWarning = true; }
  void ShowNotice(const std::vector<std::string>& shown) override {
    notices.insert(notices.end(), shown.begin(), shown.end());
  }
  bool ShowMessage(const Message& message) override {
    messages.push_back(message);
    return modalBoxes;
  }
  void Log(const std::string& warning) override { logged.push_back(warning); }
  void ClearTitle() override { ++titleClears; }
  void DrawTitleBall(const TitleBall& ball) override { titleBalls.push_back(ball); }
  void DrawFrame(const MatchState&) override { ++frames; }
  void FlashPoint(const DepthFrame&, bool) override { ++flashes; }
  void ShowPaused(bool shown) override { paused = shown; }
  void ShowRecordsChanged() override { ++recordsChanges; }
  void ShowTourCard(const TourCard& card) override { tourCard = card; }
  void HideTourCard() override { tourCard.reset(); }
  void ShowTourLine(const std::string& text) override { tourLine = text; }
  void Close() override { ++closes; }

  PanelSettings panel;
  bool modalBoxes = true;
  bool titleShown = true;
  std::vector<MatchStatistics> statistics;
  bool personalBest = false;
  MenuState menus;
  std::string statusLine, scoreLine, loopLine;
  bool musicWarning = false;
  bool paused = false;
  std::vector<std::string> notices, logged;
  std::vector<Message> messages;
  std::vector<TitleBall> titleBalls;
  std::optional<TourCard> tourCard;
  std::string tourLine;
  int titleClears = 0, frames = 0, flashes = 0, recordsChanges = 0, closes = 0;
};

class RecordingMusic final : public MusicLibrary {
 public:
  bool OpenOutput(int32_t rate) override {
    calls.push_back("Open " + std::to_string(rate));
    return true;
  }
  int32_t LoadSong(const std::string& path) override {
    calls.push_back("Load " + path);
    return 1;
  }
  void PlaySong(int32_t) override { calls.push_back("Play"); }
  void StopSong(int32_t) override { calls.push_back("Stop"); }
  void ReleaseSong(int32_t) override { calls.push_back("Free"); }
  void SetSongVolume(int32_t, int32_t volume) override {
    calls.push_back("Volume " + std::to_string(volume));
  }
  void CloseOutput() override { calls.push_back("Close"); }
  std::vector<std::string> calls;
};

class NoDesktop final : public DesktopActions {
 public:
  bool OpenTextFile(const std::string& path) override {
    opened.push_back(path);
    return viewer != Viewer::None;
  }
  bool OpensTextInPlace() const override { return viewer == Viewer::InPlace; }
  bool OpenAddress(const std::string& address) override {
    opened.push_back(address);
    return true;
  }
  bool InternetReported() override { return true; }
  std::vector<std::string> opened;
  enum class Viewer { None, OutOfSight, InPlace } viewer = Viewer::None;
};

class GameCoreTest : public ::testing::Test {
 protected:
  GameCore& Start(const std::string& commandLine = "") {
    files.MakeFolder("/config");
    game = std::make_unique<GameCore>(
        state,
        GameServices{random,
                     keys,
                     effects,
                     clock,
                     music,
                     desktop,
                     files,
                     disk,
                     [this](std::string_view purpose, std::function<void()> callback) {
                       auto timer = std::make_unique<ManualTimer>(std::move(callback));
                       timers[std::string(purpose)] = timer.get();
                       return timer;
                     },
                     [this](int ms) { waits.push_back(ms); },
                     "/game",
                     "/config",
                     RecordFolders{"/state/history.jsonl", "/share/replays", "/share/tour.txt"},
                     commandLine,
                     {},
                     nullptr,
                     keepOptionsAtEveryChange,
                     &secondKeys,
                     network},
        presenter);
    game->Start();
    return *game;
  }

  ManualTimer& Timer(const char* purpose) { return *timers.at(purpose); }

  // Fires the pass timer until the match has ended; false if it did not end within `limit`.
  bool RunMatchToEnd(int limit = 10000) {
    for (int pass = 0; pass < limit && game->MatchRunning(); ++pass) {
      if (!Timer("pass").active) return false;
      Timer("pass").Fire();
    }
    return !game->MatchRunning();
  }

  void PlayLoopGame(int16_t loops) {
    presenter.panel = {false, 150, loops, 0};
    game->Play();
    ASSERT_TRUE(RunMatchToEnd());
  }

  // Quits between matches and lets the title ball see it.
  void QuitBetweenMatches() {
    game->RequestQuit();
    if (Timer("titleStart").active) Timer("titleStart").Fire();
    for (int frame = 0; frame < 3 && presenter.closes == 0; ++frame) Timer("title").Fire();
  }

  MatchState state;
  LenientRandom random;
  HeldKeys keys;
  RecordingEffects effects;
  FakeClock clock;
  RecordingMusic music;
  NoDesktop desktop;
  MemoryFileStore files;
  HeldWork disk{true};
  std::map<std::string, ManualTimer*, std::less<>> timers;
  std::vector<int> waits;
  bool keepOptionsAtEveryChange = false;
  HeldKeys secondKeys;
  NetworkGate* network = nullptr;
  RecordingPresenter presenter;
  std::unique_ptr<GameCore> game;
};

// Start-up takes the options file's options, tells the menus, and sets the status line and the
// title ball going; the options file is written from what the player chose.
TEST_F(GameCoreTest, StartsFromTheOptionsFileAndWritesItAtTheEnd) {
  files.Put("/config/Korvane.cfg", "9,0,0,1,1\r\n");
  Start();
  EXPECT_EQ(state.options, (Options{9, 0, 0, 1, 1}));
  EXPECT_EQ(presenter.menus.options, state.options);
  EXPECT_FALSE(presenter.menus.matchRunning);
  EXPECT_EQ(Timer("status").lastDelayMs, 100);
  EXPECT_EQ(Timer("titleStart").lastDelayMs, 100);
  Timer("status").Fire();
  EXPECT_EQ(presenter.statusLine, "orvane 1.1 :: Speed 9 :: Music volume 0 :: Now playing:  :: K");
  EXPECT_EQ(presenter.statusLine, state.statusText);
  game->ChooseOption(OptionId::Speed, 3);
  QuitBetweenMatches();
  EXPECT_EQ(presenter.closes, 1);
  EXPECT_TRUE(game->ShutDownDone());
  EXPECT_EQ(files.files.at("/config/Korvane.cfg"), "3,0,0,1,1\r\n");
  EXPECT_EQ(waits, std::vector<int>{400});
  EXPECT_FALSE(Timer("status").active);
}

// A front end that may go away without a shut-down keeps the player's options at every change of
// them, but not a replay's.
TEST_F(GameCoreTest, OptionsCanBeKeptAtEveryChange) {
  keepOptionsAtEveryChange = true;
  GameCore& core = Start();
  EXPECT_EQ(files.files.at("/config/Korvane.cfg"), "5,4,1,1,0\r\n");
  core.ChooseOption(OptionId::MusicVolume, 7);
  EXPECT_EQ(files.files.at("/config/Korvane.cfg"), "5,7,1,1,0\r\n");
  core.ChooseOption(OptionId::Speed, 9);
  PlayLoopGame(2);
  core.ChooseOption(OptionId::Speed, 1);
  const int writes = files.writes;
  core.WatchLastMatch();
  ASSERT_EQ(state.options.speed, 9);
  EXPECT_EQ(files.writes, writes);
  ASSERT_TRUE(RunMatchToEnd());
  EXPECT_EQ(files.files.at("/config/Korvane.cfg"), "1,7,1,1,0\r\n");
}

// The match state's song fields have one writer, the music player, and the status text names the
// song it picked.
TEST_F(GameCoreTest, TheSongPickedIsNamedInTheStatusText) {
  files.Put("/game/Music/tune.xm", "x");
  Start();
  EXPECT_EQ(state.musicAvailable, 1);
  EXPECT_EQ(state.songName, "tune.xm");
  EXPECT_EQ(state.songHandle, 1);
  EXPECT_EQ(state.statusText,
            "Korvane 1.1 :: Speed 5 :: Music volume 4 :: Now playing: tune.xm :: ");
  EXPECT_EQ(music.calls.front(), "Open 44100");
}

// Play takes the panel's choices; the match runs from the pass timer, with the title screen gone
// and Stop and Pause open, and the title ball waits until it is over.
TEST_F(GameCoreTest, PlayRunsAMatchFromThePanelsChoices) {
  GameCore& core = Start();
  Timer("titleStart").Fire();
  Timer("title").Fire();
  presenter.panel = {false, 150, 3, 2};
  core.Play();
  EXPECT_EQ(state.loopsLeft, 3);
  EXPECT_EQ(state.scoreLimit, -1);
  EXPECT_EQ(state.progressiveStep, 2);
  EXPECT_FALSE(presenter.titleShown);
  EXPECT_TRUE(presenter.menus.matchRunning);
  EXPECT_FALSE(Timer("titleStart").active);
  const auto ballsBefore = presenter.titleBalls.size();
  Timer("title").Fire();  // a title frame that falls due during the match waits for its end
  EXPECT_EQ(presenter.titleBalls.size(), ballsBefore);
  core.Play();  // a second click changes nothing
  ASSERT_TRUE(RunMatchToEnd());
  EXPECT_EQ(presenter.frames, 3);
  EXPECT_EQ(presenter.loopLine, "Loops left: 0");
  EXPECT_TRUE(presenter.titleShown);
  EXPECT_FALSE(presenter.menus.matchRunning);
  ASSERT_EQ(presenter.statistics.size(), 1u);
  EXPECT_EQ(presenter.statistics[0].winner, "-");
  EXPECT_TRUE(presenter.personalBest);  // the first played-out loop game of its kind
  EXPECT_TRUE(Timer("titleStart").active);
  Timer("title").Fire();  // the parked title frame finishes, and the title ball leaves
  EXPECT_EQ(presenter.titleBalls.size(), ballsBefore + 1);
}

// Pause and Stop act on a running match only; a paused match waits for the next command.
TEST_F(GameCoreTest, PauseAndStopActOnARunningMatchOnly) {
  GameCore& core = Start();
  core.TogglePause();
  core.Stop();
  EXPECT_EQ(state.paused, 0);
  EXPECT_EQ(state.gameOver, 0);
  presenter.panel = {false, 150, 100, 0};
  core.PressStart();  // a pad's Start plays from the panel
  EXPECT_TRUE(core.MatchRunning());
  Timer("pass").Fire();
  core.PressStart();  // and pauses during a match
  EXPECT_TRUE(presenter.paused);
  EXPECT_TRUE(presenter.menus.paused);
  Timer("pass").Fire();
  EXPECT_FALSE(Timer("pass").active);
  core.Stop();
  ASSERT_TRUE(RunMatchToEnd());
  EXPECT_FALSE(presenter.paused);
  EXPECT_FALSE(presenter.menus.paused);
  EXPECT_EQ(presenter.frames, 1);
}

// The settings buttons go through the file store; a missing or bad file leaves the panel alone.
TEST_F(GameCoreTest, SettingsAreSavedLoadedAndRestored) {
  GameCore& core = Start();
  core.LoadSettings();
  EXPECT_EQ(presenter.panel, kDefaultPanelSettings);
  presenter.panel = {false, 600, 12000, 3};
  core.SaveSettings();
  EXPECT_EQ(files.files.at("/config/Game.cfg"), "#FALSE#,600,12000,3\r\n");
  EXPECT_EQ(state.loopsLeft, 12000);
  core.RestoreDefaults();
  EXPECT_EQ(presenter.panel, kDefaultPanelSettings);
  core.LoadSettings();
  EXPECT_EQ(presenter.panel, (PanelSettings{false, 600, 12000, 3}));
  files.Put("/config/Game.cfg", "#TRUE#,700,4000,0\r\n");
  core.RestoreDefaults();
  core.LoadSettings();
  EXPECT_EQ(presenter.panel, kDefaultPanelSettings);
}

// A replay's options reach the match state through the options model: the status line and the
// menus show them, the player cannot change them meanwhile, and the player's own options are back
// (and told) when the replay ends. The options file keeps the player's own.
TEST_F(GameCoreTest, AReplaysOptionsGoThroughTheModelAndGiveWayAfterwards) {
  GameCore& core = Start();
  core.ChooseOption(OptionId::Speed, 9);
  core.ToggleOption(OptionId::HardCpu);
  PlayLoopGame(3);
  core.ChooseOption(OptionId::Speed, 2);
  core.ToggleOption(OptionId::HardCpu);
  ASSERT_EQ(state.options, (Options{2, 4, 1, 1, 0}));

  core.WatchLastMatch();
  ASSERT_TRUE(core.Watching());
  EXPECT_EQ(state.options, (Options{9, 4, 1, 1, 1}));
  EXPECT_EQ(presenter.menus.options, state.options);
  EXPECT_TRUE(presenter.menus.watching);
  EXPECT_TRUE(state.statusText.starts_with("Korvane 1.1 :: Speed 9 :: "));
  core.ChooseOption(OptionId::Speed, 1);
  core.ToggleOption(OptionId::Sounds);
  EXPECT_EQ(state.options, (Options{9, 4, 1, 1, 1}));
  EXPECT_EQ(Timer("pass").lastDelayMs, 0);
  Timer("pass").Fire();
  EXPECT_EQ(Timer("pass").lastDelayMs, 4);  // the replay's speed

  core.RequestQuit();  // quitting during the replay ends it first, then the game
  ASSERT_TRUE(RunMatchToEnd());
  EXPECT_FALSE(core.Watching());
  EXPECT_EQ(state.options, (Options{2, 4, 1, 1, 0}));
  EXPECT_EQ(presenter.menus.options, state.options);
  EXPECT_TRUE(state.statusText.starts_with("Korvane 1.1 :: Speed 2 :: "));
  Timer("titleStart").Fire();
  Timer("title").Fire();
  Timer("title").Fire();
  EXPECT_EQ(presenter.closes, 1);
  EXPECT_EQ(files.files.at("/config/Korvane.cfg"), "2,4,1,1,0\r\n");
}

// The pace belongs to the match driver: only a replay takes it, and every match starts at 1.
TEST_F(GameCoreTest, OnlyAReplayIsPacedAndEachStartsAtItsOwnPace) {
  GameCore& core = Start();
  PlayLoopGame(5);
  core.SetReplayPace(4);  // no replay plays: nothing to pace
  EXPECT_EQ(core.Menus().replayPace, 1);
  core.WatchLastMatch();
  core.SetReplayPace(4);
  EXPECT_EQ(presenter.menus.replayPace, 4);
  Timer("pass").Fire();
  EXPECT_EQ(Timer("pass").lastDelayMs, 5);
  ASSERT_TRUE(RunMatchToEnd());
  presenter.panel = {false, 150, 5, 0};
  core.Play();
  EXPECT_EQ(core.Menus().replayPace, 1);
  Timer("pass").Fire();
  EXPECT_EQ(Timer("pass").lastDelayMs, 20);
}

// A replay is watched between matches only; what cannot be watched is explained in a box. The
// player's own match is kept, a replay watched is not.
TEST_F(GameCoreTest, ReplaysAreWatchedBetweenMatchesOrExplained) {
  GameCore& core = Start();
  core.WatchLastMatch();
  ASSERT_EQ(presenter.messages.size(), 1u);
  EXPECT_EQ(presenter.messages[0],
            (Message{MessageIcon::Information, "Replay", {"No match has been played yet."}}));
  files.Put("/tmp/bad.kvreplay", "not a replay");
  EXPECT_FALSE(core.WatchReplayFile("/tmp/bad.kvreplay"));
  ASSERT_EQ(presenter.messages.size(), 2u);
  EXPECT_EQ(presenter.messages[1].title, "Replay");
  EXPECT_EQ(presenter.messages[1].lines.at(0), "This replay cannot be watched:");
  EXPECT_TRUE(presenter.messages[1].lines.at(1).starts_with("/tmp/bad.kvreplay: "));

  PlayLoopGame(2);
  ASSERT_EQ(core.Records().History().size(), 1u);
  const std::filesystem::path kept = core.Records().ReplayFile(core.Records().History()[0]);
  presenter.panel = {false, 150, 50, 0};
  core.Play();
  EXPECT_FALSE(core.WatchReplayFile(kept));  // not over a running match, and no box either
  EXPECT_FALSE(core.Watching());
  EXPECT_EQ(presenter.messages.size(), 2u);
  core.Stop();
  ASSERT_TRUE(RunMatchToEnd());
  EXPECT_TRUE(core.WatchReplayFile(kept));
  ASSERT_TRUE(RunMatchToEnd());
  EXPECT_EQ(presenter.statistics.back().winner, "-");
  EXPECT_EQ(core.Records().History().size(), 2u);
}

// A presenter that cannot wait for a box: the match stands still until it says the box is closed,
// then the pass that fell due runs.
TEST_F(GameCoreTest, AnOpenBoxHoldsTheMatchUntilItIsClosed) {
  presenter.modalBoxes = false;
  GameCore& core = Start();
  presenter.panel = {false, 150, 100, 0};
  core.Play();
  Timer("pass").Fire();
  core.ShowAbout();
  ASSERT_EQ(presenter.messages.size(), 1u);
  EXPECT_EQ(presenter.messages[0].title, "About Korvane 1.1");
  Timer("pass").Fire();
  EXPECT_EQ(presenter.frames, 1);
  core.MessageClosed();
  EXPECT_EQ(presenter.frames, 2);
  EXPECT_EQ(presenter.loopLine, "Loops left: 98");
}

// The help commands go to the desktop; a manual no viewer takes is explained.
TEST_F(GameCoreTest, HelpCommandsUseTheDesktop) {
  GameCore& core = Start();
  core.OpenManual();
  core.WriteMail();
  core.VisitHomePage();
  EXPECT_EQ(desktop.opened,
            (std::vector<std::string>{"/game/Korvane.txt", "mailto:brindle@example.org",
                                      "https://github.com/brindle/korvane"}));
  ASSERT_EQ(presenter.messages.size(), 1u);
  EXPECT_EQ(presenter.messages[0],
            (Message{MessageIcon::Warning,
                     "Error",
                     {"Notepad.exe not found. Open the file", "Korvane.txt manually to RTFM."}}));
}

// A manual opened by a viewer of its own gets the hint where to look; one shown in front of the
// player needs none.
TEST_F(GameCoreTest, TheManualsHintIsForAViewerOutOfSight) {
  GameCore& core = Start();
  desktop.viewer = NoDesktop::Viewer::OutOfSight;
  core.OpenManual();
  desktop.viewer = NoDesktop::Viewer::InPlace;
  core.OpenManual();
  EXPECT_EQ(desktop.opened, (std::vector<std::string>{"/game/Korvane.txt", "/game/Korvane.txt"}));
  EXPECT_EQ(
      presenter.messages,
      (std::vector<Message>{{MessageIcon::Information, "Hint", {"(Check out your taskbar.)"}}}));
}

// A window of the front end's own holds the match as a box does, until it is closed.
TEST_F(GameCoreTest, AWindowOfTheFrontEndHoldsTheMatchAsABoxDoes) {
  GameCore& core = Start();
  presenter.panel = {false, 150, 100, 0};
  core.Play();
  Timer("pass").Fire();
  core.HoldForWindow();
  Timer("pass").Fire();
  Timer("pass").Fire();
  EXPECT_EQ(presenter.frames, 1);
  core.MessageClosed();
  EXPECT_EQ(presenter.frames, 2);
}

// Another copy of the game sharing the files (a second tab of the page) changed the options: they
// are taken as if chosen here, and not written back; while a replay lends its own, once it ends,
// and nothing older is written meanwhile.
TEST_F(GameCoreTest, OptionsAnotherCopyKeptAreTakenAndNotWrittenBack) {
  keepOptionsAtEveryChange = true;
  const std::filesystem::path kept = "/config/Korvane.cfg";
  GameCore& core = Start();
  files.Put(kept, "8,2,0,1,1\r\n");
  const int writes = files.writes;
  core.AdoptStoredOptions();
  EXPECT_EQ(state.options, (Options{8, 2, 0, 1, 1}));
  EXPECT_EQ(presenter.menus.options, state.options);
  EXPECT_TRUE(state.statusText.starts_with("Korvane 1.1 :: Speed 8 :: Music volume 2 :: "));
  EXPECT_EQ(files.writes, writes);
  core.ChooseOption(OptionId::Speed, 3);  // a change here keeps the other copy's too
  EXPECT_EQ(files.files.at(kept), "3,2,0,1,1\r\n");

  PlayLoopGame(2);
  core.WatchLastMatch();
  files.Put(kept, "6,5,1,0,0\r\n");
  core.AdoptStoredOptions();
  EXPECT_EQ(state.options, (Options{3, 2, 0, 1, 1}));  // the replay's own
  core.SaveOptions();                                  // the page hidden meanwhile
  EXPECT_EQ(files.files.at(kept), "6,5,1,0,0\r\n");
  ASSERT_TRUE(RunMatchToEnd());
  EXPECT_EQ(state.options, (Options{6, 5, 1, 0, 0}));
  EXPECT_EQ(presenter.menus.options, state.options);
  EXPECT_EQ(files.files.at(kept), "6,5,1,0,0\r\n");
  core.ChooseOption(OptionId::MusicVolume, 8);
  EXPECT_EQ(files.files.at(kept), "6,8,1,0,0\r\n");
}

// Another copy of the game added to the history: read again, it lists that match too.
TEST_F(GameCoreTest, TheHistoryIsReadAgainWhenAnotherCopyAddedToIt) {
  GameCore& core = Start();
  PlayLoopGame(2);
  const std::filesystem::path history = "/state/history.jsonl";
  const std::string line = files.files.at(history);
  files.Put(history, line + line);
  const int changes = presenter.recordsChanges;
  core.ReloadRecords();
  EXPECT_EQ(core.Records().History().size(), 2u);
  EXPECT_EQ(presenter.recordsChanges, changes + 1);
}

// Keeping a match does not hold the game up: the statistics come at once, the records follow
// once the disk work is done, and what could not be kept is a notice.
TEST_F(GameCoreTest, KeepingAMatchNeverHoldsTheGameUp) {
  disk = HeldWork(false);
  files.faults["/share/replays"] = {FileFault::Failed, "Read-only file system"};
  GameCore& core = Start();
  PlayLoopGame(2);
  EXPECT_EQ(presenter.statistics.size(), 1u);
  EXPECT_EQ(core.Records().History().size(), 1u);
  EXPECT_EQ(files.writes, 0);
  EXPECT_TRUE(presenter.notices.empty());
  disk.RunAll();
  EXPECT_EQ(presenter.notices,
            std::vector<std::string>{"The replay could not be saved: Read-only file system"});
  EXPECT_EQ(presenter.recordsChanges, 2);
  EXPECT_EQ(files.writes, 1);  // the history line
}

// Host, then "Play against a person beside you" (its item disabled, the command given all the
// same), Stop, then "Play!": the match is against the computer, as Play! says; nothing of the
// versus command waits for a later match.
TEST_F(GameCoreTest, AVersusCommandWhileANetworkMatchWaitsLeavesTheNextMatchToTheComputer) {
  MemoryNetwork net(clock);
  MemoryGate gate(net);
  network = &gate;
  GameCore& core = Start();
  core.HostNetworkMatch(41410);
  ASSERT_TRUE(core.NetWaiting());
  EXPECT_FALSE(core.Allowed(Plain(CommandId::VersusBeside)));
  core.Run(Plain(CommandId::VersusBeside));
  EXPECT_FALSE(core.MatchRunning());
  core.Run(Plain(CommandId::Stop));
  ASSERT_FALSE(core.NetWaiting());
  presenter.panel = {false, 150, 50, 0};
  core.Run(Plain(CommandId::Play));
  ASSERT_TRUE(core.MatchRunning());
  EXPECT_FALSE(presenter.menus.versusBeside);
  secondKeys.held.insert(PlayKey::Left);  // the second player's keys steer nothing
  Timer("pass").Fire();
  EXPECT_EQ(state.versus, 0);
  ASSERT_TRUE(RunMatchToEnd());
  // The versus match itself, asked for between matches, still plays against the second person.
  core.Run(Plain(CommandId::VersusBeside));
  EXPECT_TRUE(presenter.menus.versusBeside);
  Timer("pass").Fire();
  EXPECT_EQ(state.versus, 1);
}

// Whatever the game shows and keeps, for telling whether a command changed anything.
struct Observed {
  MatchState state;
  MenuState menus;
  PanelSettings panel;
  std::size_t messages;
  int writes;
  bool running, waiting, watching, pauseShown;

  friend bool operator==(const Observed&, const Observed&) = default;
};

// In each state a player meets, every command its menu item forbids changes nothing when it reaches
// the game all the same (a key, a pad, a script on the page).
TEST_F(GameCoreTest, ACommandItsItemForbidsChangesNothing) {
  MemoryNetwork net(clock);
  MemoryGate gate(net);
  network = &gate;
  struct Case {
    const char* state;
    std::function<void(GameCore&)> reach;
  };
  const Case cases[] = {
      {"between matches", [](GameCore&) {}},
      {"playing",
       [this](GameCore& core) {
         presenter.panel = {false, 150, 100, 0};
         core.Play();
         Timer("pass").Fire();
       }},
      {"watching a replay",
       [this](GameCore& core) {
         PlayLoopGame(2);
         core.WatchLastMatch();
       }},
      {"waiting for a network match", [](GameCore& core) { core.HostNetworkMatch(41410); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.state);
    state = MatchState{};
    presenter = RecordingPresenter{};
    GameCore& core = Start();
    test.reach(core);
    const auto observe = [&] {
      return Observed{
          state,           presenter.menus,     presenter.panel,   presenter.messages.size(),
          files.writes,    core.MatchRunning(), core.NetWaiting(), core.Watching(),
          presenter.paused};
    };
    int forbidden = 0;
    for (const Command& command : AllCommands()) {
      if (InfoOf(command.id).by != CarriedOutBy::Core || core.Allowed(command)) continue;
      ++forbidden;
      const Observed before = observe();
      core.Run(command);
      EXPECT_TRUE(observe() == before) << NameOf(command);
    }
    EXPECT_GT(forbidden, 0);
    game.reset();
  }
}

// The tour, played point by point: before each pass the ball is put where one side misses it.
class TourTest : public GameCoreTest {
 protected:
  // 'P': the player wins the point, 'C': the opponent does.
  void PlayPoints(const std::string& points) {
    for (const char point : points) {
      ASSERT_TRUE(game->MatchRunning()) << "at " << point;
      state.ball = point == 'P' ? Ball{20, 20, 191, 0, 0, 2} : Ball{20, 20, 1, 0, 0, -2};
      Timer("pass").Fire();
    }
  }
  std::string Name(int level) { return std::string(OpponentNumbered(level)->name); }
};

// A tour from the first opponent: its card, then a level to 5 points with two points free and a
// life for each one beyond, the next card when it is won, and the end when the last life goes.
// Every level is kept in the history with where it left the tour, and the level reached is kept in
// the tour's own file.
TEST_F(TourTest, LivesLevelsAndTheEndOfATour) {
  GameCore& core = Start();
  core.PlayTour(1);
  ASSERT_TRUE(presenter.tourCard);
  EXPECT_EQ(presenter.tourCard->opponent, 1);
  EXPECT_EQ(presenter.tourCard->title, "Level 1 of 10: " + Name(1));
  EXPECT_EQ(presenter.tourCard->standing, "Lives 3   Tour score 0");
  EXPECT_TRUE(presenter.menus.tourCard);

  core.Play();
  EXPECT_FALSE(presenter.tourCard);
  EXPECT_EQ(state.opponent, 1);
  EXPECT_EQ(state.scoreLimit, 50);
  EXPECT_EQ(state.farScoreLimit, 50);
  EXPECT_EQ(state.progressiveStep, 0);
  EXPECT_EQ(presenter.tourLine, "Level 1: " + Name(1) + "   Lives 3   Tour score 0");
  PlayPoints("CCPC");
  EXPECT_EQ(presenter.tourLine, "Level 1: " + Name(1) + "   Lives 2   Tour score 0");
  PlayPoints("PPPP");
  ASSERT_TRUE(RunMatchToEnd());
  EXPECT_EQ(presenter.tourLine, "");
  EXPECT_EQ(presenter.statistics.back().winner, "Player");
  ASSERT_TRUE(presenter.tourCard);
  EXPECT_EQ(presenter.tourCard->title, "Level 2 of 10: " + Name(2));
  EXPECT_EQ(presenter.tourCard->result, "Level 1 won 50 to 30.");
  EXPECT_EQ(presenter.tourCard->standing, "Lives 2   Tour score 50");
  EXPECT_EQ(core.TourReached(), 2);
  EXPECT_EQ(files.files.at("/share/tour.txt"), "korvane-tour\nreached 2\n");

  core.Play();
  EXPECT_EQ(state.opponent, 2);
  EXPECT_EQ(state.farScoreLimit, 40);  // two free points and two lives
  PlayPoints("PCCCC");
  ASSERT_TRUE(RunMatchToEnd());
  EXPECT_FALSE(presenter.tourCard);
  EXPECT_FALSE(core.TourUnderWay());
  EXPECT_EQ(presenter.statistics.back().winner, Name(2));
  ASSERT_FALSE(presenter.messages.empty());
  EXPECT_EQ(presenter.messages.back(),
            (Message{MessageIcon::Information,
                     "Tour",
                     {"The last life is lost: the tour ends at level 2, against " + Name(2) + ".",
                      "Tour score: 70"}}));

  const auto& history = core.Records().History();
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0].opponent, 1);
  EXPECT_EQ(history[0].tour, (TourMark{1, 2, 50}));
  EXPECT_EQ(history[1].end, MatchEndKind::Lost);
  EXPECT_EQ(history[1].tour, (TourMark{2, 0, 70}));
  const TourBests bests = TourBestsOf(history);
  EXPECT_EQ(bests.bestTour->tour->score, 70);
  EXPECT_EQ(bests.furthestLevel, 2);
  EXPECT_EQ(bests.byOpponent.size(), 2u);
  EXPECT_TRUE(presenter.personalBest);  // the best tour score so far
}

// The level played is the one recorded: its replay plays again with its opponent and its limit to
// the same end. The player here holds Left and lets every ball by.
TEST_F(TourTest, ALevelsReplayPlaysToTheSameEnd) {
  GameCore& core = Start();
  core.PlayTour(1);
  keys.held = {PlayKey::Left};
  core.Play();
  ASSERT_TRUE(RunMatchToEnd());
  keys.held = {};
  const MatchRecord played = core.Records().History().back();
  EXPECT_EQ(played.end, MatchEndKind::Lost);
  EXPECT_EQ(played.computerScore, 50);
  const ReplayReadResult read = ReadReplayFile(files, core.Records().ReplayFile(played));
  ASSERT_TRUE(read.replay) << read.error;
  EXPECT_EQ(read.replay->opponent, 1);
  EXPECT_EQ(read.replay->farScoreLimit, 50);
  core.WatchLastMatch();
  EXPECT_EQ(state.opponent, 1);
  ASSERT_TRUE(RunMatchToEnd());
  EXPECT_EQ(presenter.statistics.back().winner, Name(1));
  EXPECT_EQ(state.player.score, 0);
  EXPECT_EQ(state.cpu.score, 50);
  EXPECT_FALSE(presenter.tourCard);  // watching a level is no tour
}

// Stop ends a tour: at its card, or during a level (which then counts as given up). Any other
// match, replay or network match gives a waiting tour up without a word.
TEST_F(TourTest, StopEndsTheTourAndOtherMatchesGiveItUp) {
  GameCore& core = Start();
  core.PlayTour(1);
  core.Stop();
  EXPECT_FALSE(presenter.tourCard);
  ASSERT_EQ(presenter.messages.size(), 1u);
  EXPECT_EQ(presenter.messages[0].lines,
            (std::vector<std::string>{"The tour ends at level 1.", "Tour score: 0"}));
  EXPECT_FALSE(presenter.menus.tourCard);

  core.PlayTour(1);
  core.Play();
  PlayPoints("PP");
  core.Stop();
  ASSERT_TRUE(RunMatchToEnd());
  EXPECT_FALSE(core.TourUnderWay());
  EXPECT_EQ(presenter.messages.back().lines,
            (std::vector<std::string>{"The tour ends at level 1.", "Tour score: 20"}));
  EXPECT_EQ(core.Records().History().back().end, MatchEndKind::Stopped);
  EXPECT_EQ(core.Records().History().back().tour, (TourMark{1, 3, 20}));

  const size_t boxes = presenter.messages.size();
  core.PlayTour(1);
  presenter.panel = {false, 150, 3, 0};
  core.PlayVersusBeside();
  EXPECT_FALSE(core.TourUnderWay());
  EXPECT_EQ(state.opponent, 0);
  ASSERT_TRUE(RunMatchToEnd());
  EXPECT_EQ(presenter.messages.size(), boxes);
  core.Play();  // "&Play!" plays the panel's match again
  EXPECT_EQ(state.opponent, 0);
  EXPECT_EQ(state.farScoreLimit, 0);
  ASSERT_TRUE(RunMatchToEnd());
}

// The tour starts at the first opponent or any reached, as the tour's file says; a damaged file
// means only the first.
TEST_F(TourTest, StartsOnlyAtAnOpponentReached) {
  struct Case {
    std::optional<std::string> file;
    int reached;
  };
  const Case cases[] = {
      {std::nullopt, 1},
      {TourProgressText(4), 4},
      {"korvane-tour\nreached 4 and more\n", 1},
      {"reached 9\n", 1},
      {"korvane-tour\nreached 99\n", kOpponentCount},
  };
  for (const Case& c : cases) {
    game.reset();
    files.files.clear();
    if (c.file) {
      files.MakeFolder("/share");
      files.Put("/share/tour.txt", *c.file);
    }
    GameCore& core = Start();
    EXPECT_EQ(core.TourReached(), c.reached) << c.file.value_or("(none)");
    EXPECT_EQ(presenter.menus.tourReached, c.reached);
    core.PlayTour(c.reached + 1);
    EXPECT_FALSE(core.TourUnderWay());
    core.PlayTour(c.reached);
    ASSERT_TRUE(core.TourUnderWay());
    EXPECT_EQ(presenter.tourCard->opponent, c.reached);
    core.Stop();
  }
}

// The speed option holds in a tour level as in any match, changed before it or during it.
TEST_F(TourTest, TheSpeedOptionHolds) {
  GameCore& core = Start();
  core.ChooseOption(OptionId::Speed, 9);
  core.PlayTour(1);
  core.Play();
  Timer("pass").Fire();
  EXPECT_EQ(Timer("pass").lastDelayMs, 4);
  core.ChooseOption(OptionId::Speed, 1);
  Timer("pass").Fire();
  EXPECT_EQ(Timer("pass").lastDelayMs, 36);
}

// A tour's progress that cannot be kept is a notice; the tour goes on.
TEST_F(TourTest, ProgressThatCannotBeKeptIsANotice) {
  files.faults["/share/tour.txt"] = {FileFault::Failed, "Read-only file system"};
  GameCore& core = Start();
  core.PlayTour(1);
  core.Play();
  PlayPoints("PPPPP");
  ASSERT_TRUE(RunMatchToEnd());
  EXPECT_EQ(presenter.notices, std::vector<std::string>{
                                   "The tour's progress could not be kept: Read-only file system"});
  EXPECT_EQ(presenter.tourCard->opponent, 2);
  EXPECT_EQ(core.TourReached(), 2);
}

}  // namespace
}  // namespace korvane
