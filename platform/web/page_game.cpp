// The page's game: start-up, a match on the page's clock, its end and its records.
#include "platform/web/page_game.h"

#include <chrono>

#include "engine/court_geometry.h"
#include "frontend/options/options_file.h"
#include "frontend/options/settings_file.h"
#include "frontend/records/record_store.h"
#include "frontend/status_text.h"

namespace korvane {

class PageGame::CountedPlay final : public MatchPlay {
 public:
  CountedPlay(MatchPlay& play, PageGame& game) : play_(play), game_(game) {}

  void Start(MatchState& state) override { play_.Start(state); }
  PassResult Pass(MatchState& state) override {
    game_.inPass_ = true;
    const PassResult result = play_.Pass(state);
    game_.inPass_ = false;
    if (result.framePlayed) ++game_.framesPlayed_;
    return result;
  }
  void End(MatchState& state) override { play_.End(state); }

 private:
  MatchPlay& play_;
  PageGame& game_;
};

// Members are built in the header's declaration order, not this list's, so the state, clock, keys,
// random source, files and work each exist before they are handed to music_, records_,
// matchServices_, timer_ and driver_. The timer's callback reaches driver_, which is built after
// timer_, so the timer must not fire before construction ends.
PageGame::PageGame(CourtPictures pictures, const PageServices& services,
                   std::filesystem::path programFolder, RecordFolders records, uint64_t seed)
    : court_(std::move(pictures)),
      random_(seed),
      presenter_(services.presenter),
      music_(state_, services.music, random_, files_, std::move(programFolder)),
      records_(files_, std::move(records), work_),
      matchServices_{keys_, random_, services.effects, clock_, *this},
      timer_(clock_, [this] { driver_.OnTimer(); }),
      driver_(state_, timer_) {
  // The driver reports a finished match here, whether it ended by its limits or through Stop.
  driver_.SetOnEnded([this] { Ended(); });
  // Whenever the music player picks a song, the status text is rebuilt from state_ and shown
  // again.
  music_.SetOnSongPicked([this] {
    state_.statusText = BuildStatusText(state_);
    presenter_.ShowStatusText(state_.statusText);
  });
  // Only the middle callback does anything: each notice in the list becomes one ShowNotice. The
  // other two are left empty.
  records_.SetListener({[] {},
                        [this](const std::vector<std::string>& notices) {
                          for (const std::string& notice : notices) presenter_.ShowNotice(notice);
                        },
                        [](const std::string&) {}});
}

PageGame::~PageGame() = default;

// Options and settings are read before BuildStatusText and SetMeterBoxes, because both read
// state_. An options or settings line that gives no value falls back to the defaults through
// value_or.
void PageGame::Start(std::string_view optionsLine, std::string_view settingsLine) {
  music_.StartOutput("");
  state_.options = ParseOptionsFile(optionsLine).value_or(kDefaultOptions);
  settings_ = ParseSettingsFile(settingsLine).value_or(kDefaultPanelSettings);
  records_.Load();
  state_.statusText = BuildStatusText(state_);
  music_.PlayRandomSong();
  SetMeterBoxes(state_);
  presenter_.ShowStatusText(state_.statusText);
}

void PageGame::Advance(double nowMs) {
  // The clock is set first, so that flash stages and due passes both see the new time. The flash
  // is drawn before any pass runs.
  clock_.Set(nowMs);
  flash_.DrawDue(court_, nowMs);
  timer_.RunDue();
}

void PageGame::Play() {
  if (Running()) return;
  // Only one limit is in force at a time; the other is set to -1. For example, a score game with a
  // limit of 11 gives scoreLimit 11 and loopsLeft -1.
  if (settings_.scoreGame) {
    state_.scoreLimit = settings_.scoreLimit;
    state_.loopsLeft = -1;
  } else {
    state_.loopsLeft = settings_.loopLimit;
    state_.scoreLimit = -1;
  }
  state_.progressiveStep = settings_.progressiveStep;
  framesPlayed_ = 0;
  // Each match gets a fresh recorder and counter. counted_ holds a reference to *recorded_, so the
  // recorder must outlive it.
  recorded_ = std::make_unique<RecordedMatch>(matchServices_, &random_);
  counted_ = std::make_unique<CountedPlay>(*recorded_, *this);
  court_.ShowWhole();
  presenter_.ShowMatchRunning(true);
  driver_.Begin(*counted_);
}

void PageGame::TogglePause() {
  if (!Running()) return;
  // Flips paused between 0 and 1. Wake lets the driver notice the change.
  state_.paused = Paused() ? 0 : 1;
  court_.ShowPaused(Paused());
  presenter_.ShowPaused(Paused());
  driver_.Wake();
}

void PageGame::PauseIfPlaying() {
  if (Running() && !Paused()) TogglePause();
}

void PageGame::Stop() {
  if (!Running()) return;
  // Stop only marks the match as over. The end then arrives through the driver's callback into
  // Ended.
  state_.gameOver = 1;
  driver_.Wake();
}

std::string PageGame::OptionsLine() const {
  return FormatOptionsFile(state_.options);
}

void PageGame::ShowScoreLine(const std::string& text) {
  presenter_.ShowScoreLine(text);
}

void PageGame::ShowLoopLine(const std::string& text) {
  presenter_.ShowLoopLine(text);
}

void PageGame::DrawFrame(const MatchState& state) {
  court_.DrawFrame(state);
}

// The flash holds the next pass for its 300 ms, as the window's wait does.
void PageGame::FlashPoint(const DepthFrame& frame, bool playerWon) {
  // The flash starts at the timer's pending call time rather than the clock's time, and that call
  // time is then pushed back by the flash's length.
  flash_.Begin(court_, frame, playerWon, timer_.CallTime());
  timer_.AddToCallTime(PageFlash::kDurationMs);
}

void PageGame::ShowMatchEnd(const MatchStatistics& statistics) {
  court_.ShowPaused(false);
  presenter_.ShowPaused(false);
  presenter_.ShowStatistics(statistics);
}

// The recording is whole once the end sequence has run; it is kept before the page hears of the
// end, so that a test or a player who looks finds it.
void PageGame::Ended() {
  // The recording is copied into a shared, immutable Replay stamped with the wall-clock time.
  // Because records_ runs its work through WorkAtOnce, the keeping is finished before the next
  // line.
  records_.Keep(std::make_shared<const Replay>(recorded_->Recording()),
                std::chrono::system_clock::now());
  // counted_ is released before recorded_ because it refers to it.
  counted_.reset();
  recorded_.reset();
  // FilesChanged comes after Keep so that the page stores the files Keep has just written.
  presenter_.FilesChanged();
  presenter_.ShowMatchRunning(false);
}

}  // namespace korvane
