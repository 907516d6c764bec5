// frmMain: its pictures, its wiring, the pass and title timers, and the window's side of a match.
#include "frontend/window/main_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include "engine/point_flash.h"
#include "engine/sound_effects.h"
#include "frontend/window/asset_names.h"
#include "frontend/window/qt_one_shot_timer.h"

namespace korvane {

namespace {

constexpr int kFlashStageMs = 75;

QImage LoadAsset(const std::filesystem::path& folder, const QString& name) {
  return ImageSurface::LoadPicture(QString::fromStdString((folder / name.toStdString()).string()));
}

// A surface with the picture as its background, or a blank one of the expected size without it.
std::unique_ptr<ImageSurface> SurfaceFor(const QImage& picture, int width, int height) {
  if (picture.isNull()) return std::make_unique<ImageSurface>(width, height);
  return std::make_unique<ImageSurface>(picture);
}

OneShotTimer& TimerOr(OneShotTimer* given, const std::unique_ptr<OneShotTimer>& own) {
  return given ? *given : *own;
}

}  // namespace

// Members are built in declaration order, so services_ is in place before the own timers read it,
// and both own timers exist before TimerOr hands driver_ and title_ their timer; moving
// ownPassTimer_ or ownTitleTimer_ below driver_ or title_ in the class would hand them a null
// timer.
frmMain::frmMain(MatchState& state, WindowServices services)
    : state_(state),
      services_(std::move(services)),
      viewSurface_(640, 480, RGB(0, 0, 0)),
      ownPassTimer_(services_.passTimer ? nullptr : std::make_unique<QtOneShotTimer>([this] {
        // The timer goes through OnPassTimer, not straight to driver_, so a tick that falls due
        // while a message box is open is held back.
        OnPassTimer();
      })),
      ownTitleTimer_(services_.titleTimer ? nullptr : std::make_unique<QtOneShotTimer>([this] {
        OnTitleTimer();
      })),
      matchServices_{services_.keys, services_.random, services_.effects, services_.clock, *this},
      driver_(state_, matchServices_, TimerOr(services_.passTimer, ownPassTimer_)),
      title_(state_, *this, TimerOr(services_.titleTimer, ownTitleTimer_)) {
  // Pictures load first, then the controls are built and their handlers connected; Form_Load runs
  // on the finished window, and the status and title timers start only after it.
  setObjectName(QStringLiteral("frmMain"));
  LoadPictures();
  BuildControls();
  ConnectHandlers();
  // When a match ends, the title ball animation picks up again.
  driver_.SetOnEnded([this] { title_.Resume(); });
  Form_Load();
  tmrStatus->start();
  tmrTitle->start();
}

frmMain::~frmMain() {
  // Whichever timers are in use, injected or own, are stopped so no tick reaches driver_ or title_
  // while the window is torn down.
  PassTimer().Stop();
  TitleTimer().Stop();
}

OneShotTimer& frmMain::PassTimer() {
  return TimerOr(services_.passTimer, ownPassTimer_);
}
OneShotTimer& frmMain::TitleTimer() {
  return TimerOr(services_.titleTimer, ownTitleTimer_);
}

void frmMain::LoadPictures() {
  const auto& folder = services_.programFolder;
  // Fallback sizes match the court view (640 by 480) and the title banner (620 by 148), so drawing
  // code keeps the extents it expects when a picture file is missing.
  bufferSurface_ = SurfaceFor(LoadAsset(folder, asset::kCourt), 640, 480);
  titleSurface_ = SurfaceFor(LoadAsset(folder, asset::kTitleBanner), 620, 148);
  // Sheet sizes map to zero-based slots, so kSmallestBallSheet goes to slot 0 and
  // kLargestBallSheet to the last slot.
  for (int size = kSmallestBallSheet; size <= kLargestBallSheet; ++size) {
    const auto index = static_cast<std::size_t>(size - kSmallestBallSheet);
    const QImage sheet = LoadAsset(folder, asset::BallSheet(size));
    if (!sheet.isNull()) {
      // A loaded sheet is owned here, and the court drawing gets a plain pointer to it.
      ballSurfaces_[index] = std::make_unique<ImageSurface>(sheet);
      courtSurfaces_.ballSheets[index] = ballSurfaces_[index].get();
    } else {
      // A missing sheet still gets a blank surface two cells wide, but its courtSurfaces_ entry is
      // left untouched, so the court drawing cannot see it.
      ballSurfaces_[index] = std::make_unique<ImageSurface>(2 * size, size);
    }
  }
  courtSurfaces_.buffer = bufferSurface_.get();
  courtSurfaces_.view = &viewSurface_;
  // This one is kept as a bare QImage and may be null when the file is missing.
  pauseBanner_ = LoadAsset(folder, asset::kPauseBanner);

  // The court view's pen is the system's window-text colour, width 1; it outlines the point flash.
  const QColor text = palette().color(QPalette::WindowText);
  viewSurface_.SetPen(RGB(text.red(), text.green(), text.blue()), 1);

  // The icon path is built the way LoadAsset builds one, but it is handed to QIcon rather than
  // loaded as a picture.
  const QString icon = QString::fromStdString((folder / asset::kIcon.toStdString()).string());
  setWindowIcon(QIcon(icon));
}

void frmMain::ConnectHandlers() {
  // Qt flips a checkable item before it reports the click; the handlers own the check marks, so the
  // flip is undone first.
  const auto onClick = [this](QAction* item, auto handler) {
    connect(item, &QAction::triggered, this, [item, handler] {
      if (item->isCheckable()) item->setChecked(!item->isChecked());
      handler();
    });
  };
  onClick(mnuStop, [this] { mnuStop_Click(); });
  onClick(mnuPause, [this] { mnuPause_Click(); });
  onClick(mnuQuit, [this] { mnuQuit_Click(); });
  // mnuSpd is filled from 1 to 9, so slot 0 gets no handler; mnuVol uses slots 0 to 8.
  for (int16_t index = 1; index <= 9; ++index) {
    onClick(mnuSpd[static_cast<std::size_t>(index)], [this, index] { mnuSpd_Click(index); });
  }
  for (int16_t index = 0; index <= 8; ++index) {
    onClick(mnuVol[static_cast<std::size_t>(index)], [this, index] { mnuVol_Click(index); });
  }
  onClick(mnuSounds, [this] { mnuSounds_Click(); });
  onClick(mnuAssists, [this] { mnuAssists_Click(); });
  onClick(mnuHard, [this] { mnuHard_Click(); });
  onClick(mnuSong, [this] { mnuSong_Click(); });
  onClick(mnuAbout, [this] { mnuAbout_Click(); });
  onClick(mnuManual, [this] { mnuManual_Click(); });
  onClick(mnuMail, [this] { mnuMail_Click(); });
  onClick(mnuWeb, [this] { mnuWeb_Click(); });

  connect(cmdPlay, &QPushButton::clicked, this, [this] { cmdPlay_Click(); });
  connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
  connect(cmdLoad, &QPushButton::clicked, this, [this] { cmdLoad_Click(); });
  connect(cmdDefaults, &QPushButton::clicked, this, [this] { cmdDefaults_Click(); });
  // valueChanged shows the settled value, and sliderMoved follows the thumb while it is dragged.
  connect(ScrollS, &QScrollBar::valueChanged, this, [this] { ScrollS_Change(); });
  connect(ScrollS, &QScrollBar::sliderMoved, this, [this] { ScrollS_Scroll(); });
  connect(ScrollL, &QScrollBar::valueChanged, this, [this] { ScrollL_Change(); });
  connect(ScrollL, &QScrollBar::sliderMoved, this, [this] { ScrollL_Scroll(); });

  connect(tmrStatus, &QTimer::timeout, this, [this] { tmrStatus_Timer(); });
  connect(tmrTitle, &QTimer::timeout, this, [this] { tmrTitle_Timer(); });
}

// A message box holds a running match and the title ball until it is closed; their timers may
// fall due meanwhile, and are then taken up again when the box goes.
void frmMain::ShowMessage(MessageIcon icon, const QString& title, const QStringList& lines) {
  // A depth counter rather than a flag, so with nested boxes only the outermost one, on closing,
  // releases the held ticks: the match's first, then the title's.
  ++modalDepth_;
  services_.messages.Show(icon, title, lines);
  --modalDepth_;
  if (modalDepth_ > 0) return;
  if (passHeld_) {
    passHeld_ = false;
    OnPassTimer();
  }
  if (titleHeld_) {
    titleHeld_ = false;
    OnTitleTimer();
  }
}

void frmMain::OnPassTimer() {
  // A one-shot timer falls due at most once per start, so one flag is enough to remember the
  // missed tick.
  if (modalDepth_ > 0) {
    passHeld_ = true;
    return;
  }
  driver_.OnTimer();
}

void frmMain::OnTitleTimer() {
  if (modalDepth_ > 0) {
    titleHeld_ = true;
    return;
  }
  title_.OnTimer();
}

// The close box asks (unload mode 0); the program's own close (mode 1) goes ahead.
void frmMain::closeEvent(QCloseEvent* event) {
  // Once the window has unloaded, a further close is let through without asking or unloading
  // again.
  if (unloaded_) {
    event->accept();
    return;
  }
  int16_t cancel = 0;
  // The mode is 1 only after CloseWindow has set programClosing_, and 0 for the close box;
  // Form_QueryUnload refuses the close by leaving cancel nonzero.
  Form_QueryUnload(cancel, programClosing_ ? 1 : 0);
  if (cancel != 0) {
    event->ignore();
    return;
  }
  Form_Unload();
  event->accept();
}

// Enter presses "&Play!" while the panel is shown.
void frmMain::keyPressEvent(QKeyEvent* event) {
  // Both the main Return key and the keypad Enter count.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && FrameMain->isVisible() && cmdPlay->isEnabled()) {
    cmdPlay->click();
    return;
  }
  // Every other key, and Enter while the panel is hidden or Play is disabled, gets the default
  // handling.
  QMainWindow::keyPressEvent(event);
}

void frmMain::ShowScoreLine(const std::string& text) {
  lblGameStats->setText(QString::fromStdString(text));
}

void frmMain::ShowLoopLine(const std::string& text) {
  lblLoop->setText(QString::fromStdString(text));
}

void frmMain::DrawFrame(const MatchState& state) {
  DrawCourt(state, courtSurfaces_);
  // update() only schedules a repaint, which Qt may merge with others; the frame itself is already
  // in the surfaces.
  picMain->update();
}

// Drawn straight onto the visible view: each stage is painted at once, then held for 75 ms.
void frmMain::FlashPoint(const DepthFrame& frame, bool playerWon) {
  for (int stage = 0; stage < kPointFlashStages; ++stage) {
    DrawPointFlashStage(viewSurface_, frame, stage, playerWon);
    // repaint() paints at once rather than queuing, so each stage is on screen before the wait
    // holds it.
    picMain->repaint();
    services_.wait(kFlashStageMs);
  }
}

// Undoes what a match set up: Stop and Pause are disabled, the pause check, banner and paused
// background are cleared, the statistics are filled in, the panel comes back with Play focused,
// and the title timer that cmdPlay_Click stopped starts again.
void frmMain::ShowMatchEnd(const MatchStatistics& statistics) {
  mnuStop->setEnabled(false);
  mnuPause->setChecked(false);
  mnuPause->setEnabled(false);
  imgPause->hide();
  viewSurface_.RemoveBackgroundPicture();
  lblPScore->setText(QString::fromStdString(statistics.playerScore));
  lblCScore->setText(QString::fromStdString(statistics.cpuScore));
  lblWinner->setText(QString::fromStdString(statistics.winner));
  lblSpentTime->setText(QString::fromStdString(statistics.timeSpent));
  shpDCross->hide();
  FrameMain->show();
  cmdPlay->setFocus();
  tmrTitle->start();
}

void frmMain::ClearTitle() {
  titleSurface_->ClearToBackground();
  picTitle->update();
}

void frmMain::DrawTitleBall(const TitleBall& ball) {
  // Only the largest sheet is used, and nothing is drawn when it failed to load.
  const DrawingSurface* sheet = courtSurfaces_.ballSheets.back();
  if (sheet == nullptr) return;
  // A two-pass sprite: ANDing the sheet's left cell cuts the ball's shape into the banner, then
  // XORing the right cell fills it in.
  titleSurface_->BitBlt(ball.x, ball.y, kTitleBallSize, kTitleBallSize, *sheet, 0, 0,
                        RasterOp::SrcAnd);
  titleSurface_->BitBlt(ball.x, ball.y, kTitleBallSize, kTitleBallSize, *sheet, kTitleBallSize, 0,
                        RasterOp::SrcInvert);
  picTitle->update();
}

void frmMain::PlayBounce() {
  PlaySoundEffect(state_.options, services_.effects, sound::kWallBounce);
}

void frmMain::CloseWindow() {
  // Marks the close as the program's own, so closeEvent passes unload mode 1 and goes ahead.
  programClosing_ = true;
  close();
}

}  // namespace korvane
