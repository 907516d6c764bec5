// The title screen that covers the court between matches.
#include "frontend/window/title_screen.h"

#include <QLabel>
#include <QTimer>

#include "frontend/window/controls.h"
#include "frontend/window/setup_panel.h"
#include "frontend/window/statistics_panel.h"
#include "frontend/window/surface_box.h"

namespace korvane {

namespace {

// How long a notice stays up (8 s) before the single-shot timer hides it.
constexpr int kNoticeMs = 8000;

}  // namespace

// Created from the bottom of the stack upwards: the banner lies above the music warning.
TitleScreen::TitleScreen(ImageSurface& banner, const ImageSurface* ballSheet, QWidget* parent)
    : QFrame(parent), banner_(banner), ballSheet_(ballSheet) {
  setObjectName(QStringLiteral("titleScreen"));
  setAutoFillBackground(true);

  // The music warning and the notice take the same strip above the banner, and both start hidden.
  musicWarning_ = MakeLabel(this, "musicWarning", ShownText(TextId::MusicWarning), {8, 0, 624, 17},
                            Qt::AlignHCenter, DialogFont());
  GiveSingleBorder(musicWarning_);
  musicWarning_->hide();
  notice_ =
      MakeLabel(this, "noticeLine", QString(), {8, 0, 624, 17}, Qt::AlignHCenter, DialogFont(true));
  GiveSingleBorder(notice_);
  notice_->hide();
  // Single-shot, so there is one hide per ShowNotice. Starting the timer again while it runs
  // restarts the count, so the latest notice always gets the full 8 s.
  noticeTimer_ = new QTimer(this);
  noticeTimer_->setSingleShot(true);
  noticeTimer_->setInterval(kNoticeMs);
  connect(noticeTimer_, &QTimer::timeout, notice_, &QWidget::hide);

  // The setup panel starts at top 168 and is 176 high, so it ends at 344, exactly where the
  // statistics panel begins.
  statistics_ = Place(new StatisticsPanel(this), "statisticsPanel", {8, 344, 624, 128});
  panel_ = Place(new SetupPanel(this), "setupPanel", {8, 168, 624, 176});
  BuildBanner(banner);
}

void TitleScreen::BuildBanner(ImageSurface& banner) {
  bannerBox_ = Place(new SurfaceBox(banner, this), "titleBanner", {8, 16, 624, 152});
  bannerBox_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  bannerBox_->setLineWidth(2);
}

void TitleScreen::ShowMusicWarning() {
  musicWarning_->show();
}

void TitleScreen::ShowNotice(const QStringList& notices) {
  // The label shows the notices joined by two spaces, and the tooltip shows one per line, so a
  // long list can still be read in full. For example, {"A", "B"} shows "A  B".
  notice_->setText(notices.join(QStringLiteral("  ")));
  notice_->setToolTip(notices.join(QLatin1Char('\n')));
  notice_->show();
  // Raising keeps the notice above the music warning, which fills the same rectangle.
  notice_->raise();
  noticeTimer_->start();
}

bool TitleScreen::PressPlay() {
  // Ignored while hidden, so the key reaches the panel only when its buttons can be seen.
  if (!isVisible()) return false;
  return panel_->PressPlay();
}

void TitleScreen::ShowWithPlayFocused() {
  show();
  panel_->FocusPlay();
}

void TitleScreen::ShowStatistics(const MatchStatistics& statistics, bool personalBest) {
  statistics_->Show(statistics, personalBest);
}

void TitleScreen::ClearTitle() {
  banner_.ClearToBackground();
  bannerBox_->update();
}

void TitleScreen::DrawTitleBall(const TitleBall& ball) {
  // Without a sprite sheet no ball is drawn, but ClearTitle still clears the banner.
  if (ballSheet_ == nullptr) return;
  // The usual mask-and-sprite pair. The sheet's left square is ANDed to cut out the ball's shape,
  // then the square beside it, kTitleBallSize further right, is XORed to paint the ball in.
  banner_.BitBlt(ball.x, ball.y, kTitleBallSize, kTitleBallSize, *ballSheet_, 0, 0,
                 RasterOp::SrcAnd);
  banner_.BitBlt(ball.x, ball.y, kTitleBallSize, kTitleBallSize, *ballSheet_, kTitleBallSize, 0,
                 RasterOp::SrcInvert);
  bannerBox_->update();
}

void TitleScreen::NameFarSide(const QString& name) {
  statistics_->NameFarSide(name);
}

}  // namespace korvane
