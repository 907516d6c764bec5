// The match's side of the window.
#include "frontend/window/match_screen.h"

#include <QLabel>

#include "engine/point_flash.h"
#include "frontend/window/controls.h"
#include "frontend/window/court_view.h"

namespace korvane {

namespace {

// Status bar labels are left-aligned in the status font with a single border.
QLabel* MakeStatusBarLabel(QWidget* parent, const char* name, const QString& text,
                           const QRect& place) {
  QLabel* label = MakeLabel(parent, name, text, place, Qt::AlignLeft, StatusFont());
  GiveSingleBorder(label);
  return label;
}

}  // namespace

// The two lines share the status row: the score line covers x 352 to 504, and the loop line runs
// from 504 to the court's right edge at 640.
MatchScreen::MatchScreen(std::function<void(int)> wait, CourtView& court,
                         const CourtSurfaces& pictures, QWidget* statusBar)
    : wait_(std::move(wait)),
      court_(court),
      surfaces_(pictures),
      scoreLine_(MakeStatusBarLabel(statusBar, "scoreLine", QString(), {352, 480, 152, 20})),
      loopLine_(MakeStatusBarLabel(statusBar, "loopLine", QString(), {504, 480, 136, 20})) {
  // surfaces_ is a copy of pictures whose view is redirected to the court widget's own surface, so
  // frames land on what the window shows.
  surfaces_.view = &court_.Surface();
}

void MatchScreen::Prepare() {
  repaints_.WholeNext();
  court_.setFocus();
}

void MatchScreen::ShowPaused(bool paused) {
  court_.ShowPaused(paused);
  repaints_.WholeNext();
}

void MatchScreen::ShowScoreLine(const std::string& text) {
  scoreLine_->setText(QString::fromStdString(text));
}

void MatchScreen::ShowLoopLine(const std::string& text) {
  loopLine_->setText(QString::fromStdString(text));
}

void MatchScreen::DrawFrame(const MatchState& state) {
  DrawCourt(state, surfaces_);
  // repaints_ decides from the new state whether the whole view or only the changed boxes have to
  // be shown.
  const CourtRepaints::Repaint repaint = repaints_.AfterFrame(state);
  if (repaint.whole) {
    court_.ShowFrame();
  } else {
    court_.ShowFrame(RegionOf(repaint.boxes));
  }
}

// Drawn straight onto the visible view: each stage is shown at once, then held for its time.
void MatchScreen::FlashPoint(const DepthFrame& frame, bool playerWon) {
  for (int stage = 0; stage < kPointFlashStages; ++stage) {
    DrawPointFlashStage(court_.Surface(), frame, stage, playerWon);
    court_.ShowNow();
    wait_(kPointFlashStageMs);
  }
  // The flash drew outside the boxes repaints_ keeps track of, so the next frame is shown whole.
  repaints_.WholeNext();
}

}  // namespace korvane
