// The page's game until the page presents the front end's own core: a match started with Enter,
// played on the page's clock with the engine's own driver and drawn with its own court drawing,
// with its sounds, its music, its statistics and its replay kept in the page's storage.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/match_loop.h"
#include "frontend/match_driver.h"
#include "frontend/music/music_player.h"
#include "frontend/options/option_table.h"
#include "frontend/background_work.h"
#include "frontend/records/match_records.h"
#include "frontend/records/record_folders.h"
#include "frontend/replay/match_plays.h"
#include "platform/desktop/safe_file.h"
#include "platform/random_generator.h"
#include "platform/web/page_clock.h"
#include "platform/web/page_court.h"
#include "platform/web/page_flash.h"
#include "platform/web/page_keys.h"

namespace korvane {

// What the page shows besides the court.
class PagePresenter {
 public:
  virtual ~PagePresenter() = default;
  virtual void ShowScoreLine(const std::string& text) = 0;
  virtual void ShowLoopLine(const std::string& text) = 0;
  virtual void ShowStatusText(const std::string& text) = 0;
  // A match started (the statistics are hidden) or ended.
  virtual void ShowMatchRunning(bool running) = 0;
  // The pause banner over the bare court.
  virtual void ShowPaused(bool paused) = 0;
  virtual void ShowStatistics(const MatchStatistics& statistics) = 0;
  // A short notice (a replay that could not be kept, ...); the game goes on.
  virtual void ShowNotice(const std::string& text) = 0;
  // Files in the page's file system changed: the page keeps them in the browser's storage.
  virtual void FilesChanged() = 0;
};

struct PageServices {
  EffectPlayer& effects;
  MusicLibrary& music;
  PagePresenter& presenter;
};

class PageGame final : private MatchView {
 public:
  // `programFolder` holds Music/; `records` are where replays and the history are kept.
  PageGame(CourtPictures pictures, const PageServices& services,
           std::filesystem::path programFolder, RecordFolders records, uint64_t seed);
  ~PageGame() override;

  // Start-up with the stored options line and settings line (empty or unusable: the defaults):
  // the music starts with a random song.
  void Start(std::string_view optionsLine, std::string_view settingsLine);

  // The page's clock moved on: flash stages and passes that are due run now.
  void Advance(double nowMs);

  void SetKeys(HeldKeys held) { keys_.Set(held); }
  HeldKeys KeysHeld() const { return keys_.Held(); }
  // Starts a match with the settings, when none runs.
  void Play();
  // Pauses or resumes the running match.
  void TogglePause();
  // Pauses the running match, if it plays (the page was hidden).
  void PauseIfPlaying();
  // The running match ends after its current pass.
  void Stop();
  // A new random song.
  void RandomSong() { music_.PlayRandomSong(); }

  // The options file's line for the options in force.
  std::string OptionsLine() const;

  bool Running() const { return driver_.Running(); }
  bool Paused() const { return state_.paused == 1; }
  // Whether a pass of the match is being played right now.
  bool InPass() const { return inPass_; }
  long FramesPlayed() const { return framesPlayed_; }
  const MatchState& State() const { return state_; }
  PageCourt& Court() { return court_; }
  PageClock& Clock() { return clock_; }

 private:
  // Counts the frames and marks the pass, around the recorder's own pass.
  class CountedPlay;
  // The page has no threads: the records' disk work runs at once.
  class WorkAtOnce final : public BackgroundWork {
   public:
    void Run(std::function<void()> work, std::function<void()> done) override {
      work();
      done();
    }
    void Finish() override {}
  };

  void ShowScoreLine(const std::string& text) override;
  void ShowLoopLine(const std::string& text) override;
  void DrawFrame(const MatchState& state) override;
  void FlashPoint(const DepthFrame& frame, bool playerWon) override;
  void ShowMatchEnd(const MatchStatistics& statistics) override;

  void Ended();

  MatchState state_;
  PageClock clock_;
  PageKeys keys_;
  PageCourt court_;
  PageFlash flash_;
  UniformRandom random_;
  PagePresenter& presenter_;
  DiskFileStore files_;
  WorkAtOnce work_;
  MusicPlayer music_;
  MatchRecords records_;
  PanelSettings settings_;
  MatchServices matchServices_;
  PageTimer timer_;
  MatchDriver driver_;
  std::unique_ptr<RecordedMatch> recorded_;
  std::unique_ptr<CountedPlay> counted_;
  bool inPass_ = false;
  long framesPlayed_ = 0;
};

}  // namespace korvane
