// The title screen that covers the court between matches.
#include "frontend/window/title_screen.h"

#include <QLabel>
#include <QTimer>

#include "engine/sound_effects.h"
#include "frontend/options/settings_file.h"
#include "frontend/window/controls.h"
#include "frontend/window/setup_panel.h"
#include "frontend/window/statistics_panel.h"
#include "frontend/window/surface_box.h"
#include "platform/desktop/safe_file.h"

namespace korvane {

namespace {

constexpr int kTitleTimerMs = 100;
constexpr int kNoticeMs = 8000;

}  // namespace

// Created from the bottom of the stack upwards: the banner lies above the music warning.
TitleScreen::TitleScreen(MatchState& state, const WindowServices& services, MessageBoxes& boxes,
                         ImageSurface& banner, const ImageSurface* ballSheet, QWidget* parent)
    : QFrame(parent),
      state_(state),
      random_(services.random),
      effects_(services.effects),
      configFolder_(services.configFolder),
      banner_(banner),
      ballSheet_(ballSheet),
      frameTimer_(MakeTimer(services.makeTimer, "title",
                            boxes.HoldWhileShown([this] { animator_.OnTimer(); }))),
      animator_(state, *this, *frameTimer_) {
  setObjectName(QStringLiteral("titleScreen"));
  setAutoFillBackground(true);

  const QString musicAdvice = QStringLiteral(
      "Music won't play. Try starting Korvane with Hz supported by your sound card, ie. "
      "\"Korvane.exe 22050\"");
  musicWarning_ =
      MakeLabel(this, "musicWarning", musicAdvice, {8, 0, 624, 17}, Qt::AlignHCenter, DialogFont());
  GiveSingleBorder(musicWarning_);
  musicWarning_->hide();
  notice_ =
      MakeLabel(this, "noticeLine", QString(), {8, 0, 624, 17}, Qt::AlignHCenter, DialogFont(true));
  GiveSingleBorder(notice_);
  notice_->hide();
  noticeTimer_ = new QTimer(this);
  noticeTimer_->setSingleShot(true);
  noticeTimer_->setInterval(kNoticeMs);
  connect(noticeTimer_, &QTimer::timeout, notice_, &QWidget::hide);

  statistics_ = Place(new StatisticsPanel(this), "statisticsPanel", {8, 344, 624, 128});
  panel_ = Place(new SetupPanel(this), "setupPanel", {8, 168, 624, 176});
  BuildBanner(banner);

  connect(panel_, &SetupPanel::playClicked, this, &TitleScreen::Play);
  connect(panel_, &SetupPanel::saveClicked, this, &TitleScreen::SaveSettings);
  connect(panel_, &SetupPanel::loadClicked, this, &TitleScreen::LoadSettings);
  connect(panel_, &SetupPanel::defaultsClicked, this, &TitleScreen::RestoreDefaults);

  titleTimer_ = new QTimer(this);
  titleTimer_->setObjectName(QStringLiteral("titleTimer"));
  titleTimer_->setInterval(kTitleTimerMs);
  connect(titleTimer_, &QTimer::timeout, this, &TitleScreen::BeginAnimation);
}

TitleScreen::~TitleScreen() {
  frameTimer_->Stop();
}

void TitleScreen::BuildBanner(ImageSurface& banner) {
  bannerBox_ = Place(new SurfaceBox(banner, this), "titleBanner", {8, 16, 624, 152});
  bannerBox_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  bannerBox_->setLineWidth(2);
}

void TitleScreen::Start() {
  titleTimer_->start();
}

void TitleScreen::Halt() {
  titleTimer_->stop();
  frameTimer_->Stop();
}

void TitleScreen::ShowMusicWarning() {
  musicWarning_->show();
}

void TitleScreen::ShowNotice(const QStringList& notices) {
  notice_->setText(notices.join(QStringLiteral("  ")));
  notice_->setToolTip(notices.join(QLatin1Char('\n')));
  notice_->show();
  notice_->raise();
  noticeTimer_->start();
}

bool TitleScreen::PressPlay() {
  if (!isVisible()) return false;
  return panel_->PressPlay();
}

// A tick of the title timer starts one animation; the timer waits until the next match has ended.
void TitleScreen::BeginAnimation() {
  titleTimer_->stop();
  animator_.Begin(random_);
}

// A click that reaches the panel after its match has begun changes nothing in that match.
void TitleScreen::Play() {
  if (matchRunning_) return;
  const PanelSettings settings = panel_->Settings();
  if (settings.scoreGame) {
    state_.scoreLimit = settings.scoreLimit;
    state_.loopsLeft = -1;
  } else {
    state_.loopsLeft = settings.loopLimit;
    state_.scoreLimit = -1;
  }
  state_.progressiveStep = settings.progressiveStep;
  GiveWay();
  emit playRequested();
}

bool TitleScreen::GiveWayToReplay() {
  if (matchRunning_) return false;
  GiveWay();
  return true;
}

void TitleScreen::GiveWay() {
  matchRunning_ = true;
  animator_.Stop();
  // Play may come before the title timer's first tick; no animation may start inside a match.
  titleTimer_->stop();
  hide();
}

std::filesystem::path TitleScreen::SettingsFile() const {
  return configFolder_ / std::string(kSettingsFileName);
}

void TitleScreen::PassThroughState(const PanelSettings& settings) {
  state_.scoreLimit = settings.scoreLimit;
  state_.loopsLeft = settings.loopLimit;
  state_.progressiveStep = settings.progressiveStep;
}

// Saving passes the limits and the step through the match state, as the match's start does. A
// failed write leaves the old file and shows nothing, as a successful one does.
void TitleScreen::SaveSettings() {
  if (matchRunning_) return;
  const PanelSettings settings = panel_->Settings();
  PassThroughState(settings);
  WriteFileSafely(SettingsFile(), FormatSettingsFile(settings));
}

// A missing or unusable file leaves the panel as it is.
void TitleScreen::LoadSettings() {
  if (matchRunning_) return;
  const auto content = ReadSmallFile(SettingsFile());
  if (!content) return;
  const auto settings = ParseSettingsFile(*content);
  if (!settings) return;
  PassThroughState(*settings);
  panel_->Show(*settings);
}

void TitleScreen::RestoreDefaults() {
  if (matchRunning_) return;
  panel_->Show(kDefaultPanelSettings);
}

void TitleScreen::ShowMatchEnd(const MatchStatistics& statistics, bool personalBest) {
  statistics_->Show(statistics, personalBest);
  show();
  panel_->FocusPlay();
  titleTimer_->start();
}

void TitleScreen::MatchEnded() {
  matchRunning_ = false;
  animator_.Resume();
}

void TitleScreen::ClearTitle() {
  banner_.ClearToBackground();
  bannerBox_->update();
}

void TitleScreen::DrawTitleBall(const TitleBall& ball) {
  if (ballSheet_ == nullptr) return;
  banner_.BitBlt(ball.x, ball.y, kTitleBallSize, kTitleBallSize, *ballSheet_, 0, 0,
                 RasterOp::SrcAnd);
  banner_.BitBlt(ball.x, ball.y, kTitleBallSize, kTitleBallSize, *ballSheet_, kTitleBallSize, 0,
                 RasterOp::SrcInvert);
  bannerBox_->update();
}

void TitleScreen::PlayBounce() {
  PlaySoundEffect(state_.options, effects_, sound::kWallBounce);
}

void TitleScreen::CloseWindow() {
  emit closeRequested();
}

}  // namespace korvane
