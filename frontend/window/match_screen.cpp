// The match's side of the window.
#include "frontend/window/match_screen.h"

#include <QLabel>

#include "engine/point_flash.h"
#include "frontend/window/controls.h"
#include "frontend/window/court_view.h"

namespace korvane {

namespace {

constexpr int kFlashStageMs = 75;

QLabel* MakeStatusBarLabel(QWidget* parent, const char* name, const QString& text,
                           const QRect& place) {
  QLabel* label = MakeLabel(parent, name, text, place, Qt::AlignLeft, StatusFont());
  GiveSingleBorder(label);
  return label;
}

}  // namespace

MatchScreen::MatchScreen(MatchState& state, const WindowServices& services, MessageBoxes& boxes,
                         CourtView& court, const CourtSurfaces& pictures, QWidget* statusBar)
    : state_(state),
      wait_(services.wait),
      court_(court),
      surfaces_(pictures),
      scoreLine_(MakeStatusBarLabel(statusBar, "scoreLine", QStringLiteral("Scores: P0, C0"),
                                    {352, 480, 152, 20})),
      loopLine_(MakeStatusBarLabel(statusBar, "loopLine", QString(), {504, 480, 136, 20})),
      effects_(services.effects),
      generator_(services.generator),
      passTimer_(MakeTimer(services.makeTimer, "pass",
                           boxes.HoldWhileShown([this] { driver_.OnTimer(); }))),
      matchServices_{services.keys, services.random, services.effects, services.clock, *this},
      driver_(state, *passTimer_) {
  surfaces_.view = &court_.Surface();
  driver_.SetOnEnded([this] { Ended(); });
}

MatchScreen::~MatchScreen() {
  passTimer_->Stop();
}

void MatchScreen::Begin() {
  recorded_ = std::make_unique<RecordedMatch>(matchServices_, generator_);
  Play(*recorded_);
}

void MatchScreen::Watch(std::shared_ptr<const Replay> replay) {
  playersOptions_ = state_.options;
  MatchView& view = *this;
  replayed_ = std::make_unique<ReplayedMatch>(std::move(replay), effects_, view);
  Play(*replayed_);
}

// Listeners of `started` see the match running.
void MatchScreen::Play(MatchPlay& play) {
  wholeCourtNext_ = true;
  court_.setFocus();
  driver_.SetPace(1);
  driver_.Begin(play);
  emit started();
}

void MatchScreen::SetReplayPace(int factor) {
  if (Watching()) driver_.SetPace(factor);
}

// The recording is whole once the match's end sequence has run.
void MatchScreen::Ended() {
  MatchOutcome outcome{statistics_, nullptr};
  if (recorded_) {
    outcome.recording = std::make_shared<const Replay>(recorded_->Recording());
    recorded_.reset();
  }
  if (replayed_) {
    state_.options = playersOptions_;
    replayed_.reset();
  }
  emit ended(outcome);
}

bool MatchScreen::Paused() const {
  return state_.paused == 1;
}

void MatchScreen::TogglePause() {
  state_.paused = Paused() ? 0 : 1;
  court_.ShowPaused(Paused());
  wholeCourtNext_ = true;
  emit pausedChanged(Paused());
  driver_.Wake();
}

void MatchScreen::Stop() {
  state_.gameOver = 1;
  driver_.Wake();
}

void MatchScreen::Wake() {
  driver_.Wake();
}

void MatchScreen::Halt() {
  passTimer_->Stop();
}

void MatchScreen::ShowScoreLine(const std::string& text) {
  scoreLine_->setText(QString::fromStdString(text));
}

void MatchScreen::ShowLoopLine(const std::string& text) {
  loopLine_->setText(QString::fromStdString(text));
}

// Only what the last frame and this one drew over the court picture is repainted; the first frame
// of a match and the one after a flash or a pause are repainted whole.
void MatchScreen::DrawFrame(const MatchState& state) {
  DrawCourt(state, surfaces_);
  const QRegion figures = FigureRegion(state);
  if (wholeCourtNext_) {
    court_.ShowFrame();
  } else {
    court_.ShowFrame(figures + lastFigures_);
  }
  lastFigures_ = figures;
  wholeCourtNext_ = false;
}

// Drawn straight onto the visible view: each stage is shown at once, then held for 75 ms.
void MatchScreen::FlashPoint(const DepthFrame& frame, bool playerWon) {
  for (int stage = 0; stage < kPointFlashStages; ++stage) {
    DrawPointFlashStage(court_.Surface(), frame, stage, playerWon);
    court_.ShowNow();
    wait_(kFlashStageMs);
  }
  wholeCourtNext_ = true;
}

// The match state has left its pause; the view and the menus follow. The panel returns once the
// end sequence has run.
void MatchScreen::ShowMatchEnd(const MatchStatistics& statistics) {
  court_.ShowPaused(false);
  emit pausedChanged(false);
  statistics_ = statistics;
}

}  // namespace korvane
