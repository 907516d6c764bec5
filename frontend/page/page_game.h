// The page's presenter of the game: the game core (title screen, setup panel, menus, options,
// music, status line, matches, replays and records) run on the page's clock, the court and the
// title banner drawn into pixel surfaces the canvas shows, the pointer steering the player's
// paddle, and everything else the page shows told to a PageView.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/game_core.h"
#include "frontend/page/page_clock.h"
#include "frontend/page/page_court.h"
#include "frontend/page/page_flash.h"
#include "frontend/page/page_keys.h"
#include "frontend/pointer/keys_with_pointer.h"
#include "frontend/pointer/pointer_steering.h"
#include "platform/desktop/safe_file.h"
#include "platform/random_generator.h"

namespace korvane {

// A change the game made to one of its files, for the page to keep in the browser's storage.
enum class FileChange : int { Replaced = 0, LineAdded = 1, Removed = 2 };

// The lines of text the page shows.
enum class PageText : uint8_t { ScoreLine, LoopLine, StatusLine, Notice, Log, TourLine };

// What the page shows besides the court and the banner.
class PageView {
 public:
  virtual ~PageView() = default;
  // The title screen (banner, setup panel, statistics) covers the court between matches.
  virtual void ShowTitleScreen(bool shown) = 0;
  virtual void ShowPanelChoices(const PanelSettings& choices) = 0;
  virtual void ShowStatistics(const MatchStatistics& statistics, bool personalBest) = 0;
  // Who played the far paddle, over its score: "Computer" or "Player 2".
  virtual void ShowFarSideName(const std::string& name) = 0;
  virtual void ShowMenus(const MenuState& menus) = 0;
  virtual void ShowText(PageText what, const std::string& text) = 0;
  virtual void ShowMusicWarning() = 0;
  // A box with an OK button; the page calls PageGame::MessageClosed when it is closed.
  virtual void ShowMessage(const Message& message) = 0;
  // The pause banner over the bare court.
  virtual void ShowPaused(bool paused) = 0;
  virtual void ShowRecordsChanged() = 0;
  // A tour's card over the title screen, until the level starts or the tour ends.
  virtual void ShowTourCard(const TourCard& card) = 0;
  virtual void HideTourCard() = 0;
  // The pointer took over the paddle (the cursor hides over the court) or gave way.
  virtual void ShowSteering(bool steering) = 0;
  // The game changed one of its files: the page keeps that change in the browser's storage.
  // `line` is the line added (without its line end), else empty.
  virtual void FileChanged(FileChange change, const std::filesystem::path& file,
                           std::string_view line) = 0;
  // The game has shut down (Quit): nothing more runs.
  virtual void Close() = 0;
};

struct PageServices {
  EffectPlayer& effects;
  MusicLibrary& music;
  DesktopActions& desktop;
  PageView& view;
};

// Where the page's game keeps its things in the page's file system.
struct PageFolders {
  std::filesystem::path program;  // Music/, Korvane.txt
  std::filesystem::path config;   // Korvane.cfg, Game.cfg
  RecordFolders records;
};

class PageGame final : private GamePresenter {
 public:
  // `banner` is the title banner (620 x 148; empty: a black one).
  PageGame(CourtPictures pictures, Picture banner, const PageServices& services,
           PageFolders folders, uint64_t seed);
  ~PageGame() override;

  // Start-up: the options file, the first song, the status line; the title ball follows.
  void Start();

  // The page's clock moved on: flash stages, passes and title frames that are due run now.
  void Advance(double nowMs);
  // The page's time at which Advance next has something to run (a flash stage, a pass, a title
  // frame, the status line's scroll), or infinity while nothing is due: the page asks the browser
  // for a frame only then, or when the player did something.
  double NextDueMs() const;
  // The page's clock moved on with nothing due run yet: before a call from outside a frame (a key,
  // a click), so that timers it starts count from now even when no frame was drawn for a while.
  void SetTime(double nowMs) { clock_.Set(nowMs); }

  GameCore& Core() { return *core_; }
  const GameCore& Core() const { return *core_; }

  // The keys of play the keyboard holds now, the player's and the second person's beside them, and
  // each pad's (in the order the pads were plugged in).
  void SetKeys(HeldKeys held, HeldKeys secondHeld = 0) { keys_.SetKeyboard(held, secondHeld); }
  void SetPadKeys(std::vector<HeldKeys> pads) { keys_.SetPads(std::move(pads)); }
  // What the player's keys and pads hold, and the second person's.
  HeldKeys KeysHeld() const { return keys_.PlayerHeld(); }
  HeldKeys SecondKeysHeld() const { return keys_.SecondPlayerHeld(); }

  // The pointer over the court, in court pixels and at a spot of the page.
  void PointerAt(CourtPoint court, ScreenSpot screen);
  // The mouse rests at a spot of the page away from the court (over the title screen, say): a
  // match that starts takes that as where it rests.
  void PointerRests(ScreenSpot screen) { pointerSpot_ = screen; }
  PointerSteering& Pointer() { return pointer_; }
  // A finger on the steering pad under or beside the court, at a spot of the page; `sweep` is the
  // page's distance that crosses the court. It is lifted through the pointer's TouchUp.
  void PadDown(int64_t finger, PadSpot spot, double sweep) {
    pointer_.PadDown(finger, spot, sweep, state_.player);
  }
  void PadMoved(int64_t finger, PadSpot spot) { pointer_.PadMoved(finger, spot, state_.player); }

  // Another tab of the page kept a change to `file`, which the page has copied into this one's
  // files: changed options are taken, a changed history is read again.
  void FileChangedElsewhere(const std::filesystem::path& file);

  // The setup panel's controls changed.
  void SetPanelChoices(const PanelSettings& choices) { panel_ = choices; }
  // The page was hidden: the running match pauses, nothing stays held and the options are kept.
  void PageHidden();
  void MessageClosed() { core_->MessageClosed(); }

  // The last match's replay as a file's text; empty with the reason when there is none.
  std::string LastReplayText(std::string& error) const;

  bool Running() const { return core_->MatchRunning(); }
  // Pause is checked: the player asked for it, the match takes it at its next pass.
  bool Paused() const { return core_->Menus().paused; }
  // Whether a pass of the match is being played right now.
  bool InPass() const { return passTimer_ != nullptr && passTimer_->InCall(); }
  // Frames drawn since the last match or replay started.
  long FramesPlayed() const { return framesPlayed_; }
  bool TitleShown() const { return titleShown_; }
  const MatchState& State() const { return state_; }
  PageCourt& Court() { return court_; }
  // The title banner with its ball; TakeBannerChange gives the box (right and bottom excluded)
  // that changed on it since last asked, if any: where the ball was and is, or all of it at first.
  const PixelSurface& Banner() const { return banner_; }
  std::optional<Box> TakeBannerChange();

 private:
  // The page has no threads: the records' disk work runs at once.
  class WorkAtOnce final : public BackgroundWork {
   public:
    void Run(std::function<void()> work, std::function<void()> done) override {
      work();
      done();
    }
    void Finish() override {}
  };
  // The files of the page's file system, telling the page of every change.
  class KeptFiles final : public FileStore {
   public:
    explicit KeptFiles(PageView& view) : view_(view) {}
    FileContent Read(const std::filesystem::path& file, std::size_t limit) const override {
      return disk_.Read(file, limit);
    }
    FileStatus Replace(const std::filesystem::path& file, std::string_view content) override;
    FileStatus AppendLine(const std::filesystem::path& file, std::string_view line) override;
    FileStatus MakeFolder(const std::filesystem::path& folder) override;
    FileStatus Remove(const std::filesystem::path& file) override;
    std::vector<std::string> List(const std::filesystem::path& folder) const override {
      return disk_.List(folder);
    }
    bool Exists(const std::filesystem::path& path) const override { return disk_.Exists(path); }

   private:
    FileStatus Changed(FileStatus status, FileChange change, const std::filesystem::path& file,
                       std::string_view line = {});

    DiskFileStore disk_;
    PageView& view_;
  };

  void NoteBannerChange(const Box& box);
  std::unique_ptr<OneShotTimer> MakeTimer(std::string_view purpose, std::function<void()> callback);

  // GamePresenter.
  void ShowTitleScreen(bool shown) override;
  PanelSettings PanelChoices() const override { return panel_; }
  void ShowPanelChoices(const PanelSettings& choices) override;
  void ShowStatistics(const MatchStatistics& statistics, bool personalBest) override {
    view_.ShowStatistics(statistics, personalBest);
  }
  void ShowFarSideName(const std::string& name) override { view_.ShowFarSideName(name); }
  void ShowMenus(const MenuState& menus) override;
  void ShowStatusLine(const std::string& text) override;
  void ShowScoreLine(const std::string& text) override;
  void ShowLoopLine(const std::string& text) override;
  void ShowMusicWarning() override { view_.ShowMusicWarning(); }
  void ShowNotice(const std::vector<std::string>& notices) override;
  bool ShowMessage(const Message& message) override;
  void Log(const std::string& warning) override { view_.ShowText(PageText::Log, warning); }
  void ClearTitle() override;
  void DrawTitleBall(const TitleBall& ball) override;
  void DrawFrame(const MatchState& state) override;
  void FlashPoint(const DepthFrame& frame, bool playerWon) override;
  void ShowPaused(bool paused) override;
  void ShowRecordsChanged() override { view_.ShowRecordsChanged(); }
  void ShowTourCard(const TourCard& card) override { view_.ShowTourCard(card); }
  void HideTourCard() override { view_.HideTourCard(); }
  void ShowTourLine(const std::string& text) override { view_.ShowText(PageText::TourLine, text); }
  void Close() override { view_.Close(); }

  PageView& view_;
  MatchState state_;
  PageClock clock_;
  PageKeys keys_;
  PointerSteering pointer_;
  KeysWithPointer keysWithPointer_;
  std::optional<ScreenSpot> pointerSpot_;
  PageCourt court_;
  PageFlash flash_;
  PixelSurface banner_;
  std::unique_ptr<PixelSurface> titleBallSheet_;
  std::optional<Box> bannerChange_;  // the whole banner at first
  std::optional<Box> titleBallBox_;  // where the ball is drawn, if it is
  UniformRandom random_;
  KeptFiles files_;
  std::filesystem::path optionsFile_;
  WorkAtOnce work_;
  std::vector<PageTimer*> timers_;
  PageTimer* passTimer_ = nullptr;
  PanelSettings panel_;
  long framesPlayed_ = 0;
  bool titleShown_ = true;
  std::unique_ptr<GameCore> core_;
};

}  // namespace korvane
