// The game's one window, a shell around the court view, the match and title screens and the
// status bar.
#include "frontend/window/game_window.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include "engine/court_geometry.h"
#include "engine/sound_effects.h"
#include "frontend/options/options_file.h"
#include "frontend/replay/replay_text.h"
#include "frontend/status_text.h"
#include "frontend/window/controls.h"
#include "frontend/window/court_pointer_input.h"
#include "frontend/window/court_view.h"
#include "frontend/window/help_menu.h"
#include "frontend/window/match_keeper.h"
#include "frontend/window/match_screen.h"
#include "frontend/window/options_menu.h"
#include "frontend/window/records_menu.h"
#include "frontend/window/records_window.h"
#include "frontend/window/scaled_stage.h"
#include "frontend/window/status_line.h"
#include "frontend/window/title_screen.h"
#include "frontend/window/view_menu.h"
#include "platform/desktop/safe_file.h"

namespace korvane {

namespace {

constexpr int kUnloadLingerMs = 400;
constexpr int kPadReadMs = 10;  // finer than any frame but the fastest speeds
const QRect kCourtPlace{0, 0, kCourtWidth, kCourtHeight};
const QRect kStatusLinePlace{0, kCourtHeight, kCourtWidth, 20};

}  // namespace

GameWindow::GameWindow(MatchState& state, WindowServices services)
    : state_(state),
      services_(std::move(services)),
      boxes_(services_.messages),
      pictures_(LoadGamePictures(services_.programFolder)),
      options_(state.options),
      music_(state, services_.music, services_.random, services_.programFolder),
      keeper_(new MatchKeeper(services_.recordFolders, this)) {
  setObjectName(QStringLiteral("gameWindow"));
  setWindowTitle(QStringLiteral("Korvane 1.1"));
  setWindowIcon(pictures_.icon);
  BuildLayout();
  BuildMenus();
  ConnectScreens();
  padTimer_ = new QTimer(this);
  padTimer_->setObjectName(QStringLiteral("padTimer"));
  padTimer_->setInterval(kPadReadMs);
  connect(padTimer_, &QTimer::timeout, this, &GameWindow::ReadPads);
  FollowActivation();
  StartUp();
  statusLine_->Start();
  title_->Start();
}

GameWindow::~GameWindow() = default;

// The stage, made from the bottom of the stack up: the status line under the match's score and
// loop lines, and the title screen over the court view.
void GameWindow::BuildLayout() {
  stageArea_ = new ScaledStage(this);
  setCentralWidget(stageArea_);
  QWidget* client = stageArea_->Stage();
  client->setFont(DialogFont());

  statusLine_ = Place(new StatusLine(state_.statusText, client), "statusLine", kStatusLinePlace);
  court_ = Place(new CourtView(*pictures_.courtBuffer, pictures_.pauseBanner, client), "courtView",
                 kCourtPlace);
  if (services_.pointer != nullptr) new CourtPointerInput(*court_, *services_.pointer);
  match_ = std::make_unique<MatchScreen>(state_, services_, boxes_, *court_,
                                         pictures_.Court(), client);
  title_ = Place(new TitleScreen(state_, services_, boxes_, *pictures_.titleBanner,
                                 pictures_.TitleBallSheet(), client),
                 "titleScreen", kCourtPlace);
}

void GameWindow::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setFont(DialogFont());

  QMenu* game = bar->addMenu(QStringLiteral("&Game"));
  game->setObjectName(QStringLiteral("gameMenu"));
  stopItem_ = game->addAction(QStringLiteral("&Stop"));
  stopItem_->setObjectName(QStringLiteral("stopItem"));
  stopItem_->setShortcut(Qt::Key_F4);
  pauseItem_ = game->addAction(QStringLiteral("&Pause"));
  pauseItem_->setObjectName(QStringLiteral("pauseItem"));
  pauseItem_->setShortcut(Qt::Key_F1);
  pauseItem_->setCheckable(true);
  QAction* quit = game->addAction(QStringLiteral("&Quit"));
  quit->setObjectName(QStringLiteral("quitItem"));
  connect(stopItem_, &QAction::triggered, this, [this] { match_->Stop(); });
  // The check mark follows the match's pausedChanged, whatever the click did to it.
  connect(pauseItem_, &QAction::triggered, this, [this] { match_->TogglePause(); });
  connect(quit, &QAction::triggered, this, &GameWindow::RequestQuit);

  optionsMenu_ = new OptionsMenu(options_, this);
  bar->addMenu(optionsMenu_);

  QAction* song = bar->addAction(QStringLiteral("&Random song"));
  song->setObjectName(QStringLiteral("randomSongItem"));
  connect(song, &QAction::triggered, this, [this] { music_.PlayRandomSong(); });

  bar->addMenu(new HelpMenu(boxes_, services_.desktop, services_.programFolder, this));

  viewMenu_ = new ViewMenu(this);
  bar->addMenu(viewMenu_);
  connect(viewMenu_, &ViewMenu::fullScreenToggled, this, &GameWindow::ToggleFullScreen);
  connect(viewMenu_, &ViewMenu::scaleModeChosen, this, &GameWindow::ChooseScaleMode);

  recordsMenu_ = new RecordsMenu(this);
  bar->addMenu(recordsMenu_);
  connect(recordsMenu_, &RecordsMenu::watchLastChosen, this, &GameWindow::WatchLastMatch);
  connect(recordsMenu_, &RecordsMenu::openReplayChosen, this, &GameWindow::OpenReplay);
  connect(recordsMenu_, &RecordsMenu::recordsChosen, this, &GameWindow::ShowRecords);
  connect(recordsMenu_, &RecordsMenu::paceChosen, this, &GameWindow::ChooseReplayPace);
  ShowMatchRunning(false);
}

void GameWindow::ConnectScreens() {
  connect(title_, &TitleScreen::playRequested, this, [this] { match_->Begin(); });
  connect(title_, &TitleScreen::closeRequested, this, &GameWindow::ShutDown);
  connect(match_.get(), &MatchScreen::started, this, [this] { ShowMatchRunning(true); });
  connect(match_.get(), &MatchScreen::pausedChanged, pauseItem_, &QAction::setChecked);
  connect(match_.get(), &MatchScreen::ended, this, &GameWindow::MatchEnded);
  connect(keeper_, &MatchKeeper::noticed, title_, &TitleScreen::ShowNotice);

  options_.AddListener([this](OptionId id) {
    UpdateStatusText(state_);
    if (id == OptionId::MusicVolume) music_.FollowVolume();
  });
}

void GameWindow::ShowMatchRunning(bool running) {
  stopItem_->setEnabled(running);
  pauseItem_->setEnabled(running);
  // The pointer steers the player's own match, never a replay.
  if (services_.pointer != nullptr) {
    services_.pointer->SetMatchRunning(running && !match_->Watching(), CursorSpot());
  }
  // A replay plays with the options it was recorded with; the player's are back when it ends.
  optionsMenu_->setEnabled(!(running && match_->Watching()));
  ShowRecordsMenuState();
}

void GameWindow::ShowRecordsMenuState() {
  recordsMenu_->Show(match_->Running(), match_->Watching(), replayPace_);
}

// The statistics of the match (a replay's are the recorded ones), then the player's match is kept.
void GameWindow::MatchEnded(const MatchOutcome& outcome) {
  ShowMatchRunning(false);
  const bool personalBest = outcome.recording && keeper_->Keep(outcome.recording);
  title_->ShowMatchEnd(outcome.statistics, personalBest);
  title_->MatchEnded();
}

void GameWindow::Watch(std::shared_ptr<const Replay> replay) {
  if (!title_->GiveWayToReplay()) return;
  replayPace_ = 1;
  match_->Watch(std::move(replay));
}

void GameWindow::WatchReplayFile(const std::filesystem::path& file) {
  if (match_->Running()) return;
  ReplayReadResult read = ReadReplayFile(file);
  if (!read.replay) {
    boxes_.Show(
        MessageIcon::Warning, QStringLiteral("Replay"),
        {QStringLiteral("This replay cannot be watched:"), QString::fromStdString(read.error)});
    return;
  }
  Watch(std::make_shared<const Replay>(std::move(*read.replay)));
}

void GameWindow::WatchLastMatch() {
  if (match_->Running()) return;
  const MatchKeeper::LastMatch last = keeper_->FindLastMatch();
  if (!last.replay) {
    boxes_.Show(MessageIcon::Information, QStringLiteral("Replay"), {last.error});
    return;
  }
  Watch(last.replay);
}

void GameWindow::OpenReplay() {
  if (match_->Running()) return;
  const QString folder = QString::fromStdString(services_.recordFolders.replays.string());
  const QString file =
      QFileDialog::getOpenFileName(this, QStringLiteral("Open a replay"), folder,
                                   QStringLiteral("Korvane replays (*.kvreplay);;All files (*)"));
  if (!file.isEmpty()) WatchReplayFile(file.toStdString());
}

void GameWindow::ShowRecords() {
  if (recordsWindow_ == nullptr) {
    recordsWindow_ = new RecordsWindow(*keeper_, this);
    connect(recordsWindow_, &RecordsWindow::watchRequested, this,
            [this](const std::filesystem::path& file) {
              recordsWindow_->close();
              WatchReplayFile(file);
            });
  } else {
    recordsWindow_->Refresh();
  }
  recordsWindow_->show();
  recordsWindow_->raise();
  recordsWindow_->activateWindow();
}

void GameWindow::ChooseReplayPace(int factor) {
  replayPace_ = factor;
  match_->SetReplayPace(factor);
  ShowRecordsMenuState();
}

void GameWindow::ShowAsRemembered() {
  view_ = ReadViewSettings(services_.viewSettingsFile);
  stageArea_->SetMode(view_.scaleMode);
  if (view_.normalSize.isValid()) {
    resize(view_.normalSize);
  } else {
    adjustSize();
  }
  // Placing its own window is the desktop's business under Wayland, which ignores this.
  move(screen()->availableGeometry().center() - rect().center());
  if (view_.fullScreen) {
    maximizedBeforeFullScreen_ = view_.maximized;
    showFullScreen();
  } else if (view_.maximized) {
    showMaximized();
  } else {
    show();
  }
  viewMenu_->Show(isFullScreen(), stageArea_->Mode());
}

void GameWindow::ToggleFullScreen() {
  if (isFullScreen()) {
    if (maximizedBeforeFullScreen_) {
      showMaximized();
    } else {
      showNormal();
    }
  } else {
    maximizedBeforeFullScreen_ = isMaximized();
    showFullScreen();
  }
  RememberView();
}

void GameWindow::ChooseScaleMode(ScaleMode mode) {
  stageArea_->SetMode(mode);
  RememberView();
}

void GameWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange && viewMenu_ != nullptr) {
    viewMenu_->Show(isFullScreen(), stageArea_->Mode());
  }
  if (event->type() == QEvent::ActivationChange) FollowActivation();
  QMainWindow::changeEvent(event);
}

// The pads are read only while the game's window is the active one; whatever they held counts as
// let go when it is not, as with the keyboard.
void GameWindow::FollowActivation() {
  if (services_.pads == nullptr) return;
  const bool active = isActiveWindow() && !shutDownDone_;
  services_.pads->SetIgnored(!active);
  if (active) {
    padTimer_->start();
  } else {
    padTimer_->stop();
  }
}

// Start plays from the panel and pauses or resumes a match (F1); Back stops it (F4).
void GameWindow::ReadPads() {
  for (const PadCommand command : services_.pads->Poll()) {
    switch (command) {
      case PadCommand::Start:
        if (!title_->PressPlay()) pauseItem_->trigger();
        break;
      case PadCommand::Back:
        stopItem_->trigger();
        break;
    }
  }
}

// What the view settings file keeps; a file that cannot be written is no reason to stop.
void GameWindow::RememberView() {
  viewMenu_->Show(isFullScreen(), stageArea_->Mode());
  view_.scaleMode = stageArea_->Mode();
  view_.fullScreen = isFullScreen();
  view_.maximized = isFullScreen() ? maximizedBeforeFullScreen_ : isMaximized();
  if (normalGeometry().isValid()) view_.normalSize = normalGeometry().size();
  WriteViewSettings(services_.viewSettingsFile, view_);
}

bool GameWindow::MatchRunning() const {
  return match_->Running();
}

std::filesystem::path GameWindow::OptionsFile() const {
  return services_.configFolder / std::string(kOptionsFileName);
}

// The random generator was seeded from the clock when it was made, before the window.
void GameWindow::StartUp() {
  StartMusic();
  ReportUnreadablePictures();
  if (services_.loadEffects) services_.loadEffects();
  options_.Restore(OptionsOrDefaults(ReadSmallFile(OptionsFile())));
  if (state_.musicAvailable == 1) music_.PlayRandomSong();
  SetMeterBoxes(state_);
}

void GameWindow::StartMusic() {
  switch (music_.StartOutput(services_.commandLine)) {
    case MusicStart::NoMusicFolder:
    case MusicStart::Opened:
      return;
    case MusicStart::BadCommandLine:
      boxes_.Show(
          MessageIcon::Error, QStringLiteral("Error"),
          {QStringLiteral("An error has occured while trying to initialize sound device."),
           QStringLiteral("Make sure you are starting Korvane with no command line parameters."),
           QStringLiteral("Try first copying the file fmod.dll into your Windows\\System "
                          "directory.")});
      break;
    case MusicStart::Refused:
      break;
  }
  title_->ShowMusicWarning();
}

// The game plays on without them: a black court, no ball, a plain banner; the player learns why.
void GameWindow::ReportUnreadablePictures() {
  if (pictures_.unreadable.empty()) return;
  QStringList lines{QStringLiteral("These pictures of the game are missing or cannot be read:")};
  for (const std::string& path : pictures_.unreadable) lines << QString::fromStdString(path);
  lines << QStringLiteral("The game goes on without them; reinstalling Korvane brings them back.");
  boxes_.Show(MessageIcon::Warning, QStringLiteral("Missing pictures"), lines);
}

void GameWindow::RequestQuit() {
  state_.quitRequested = 1;
  match_->Wake();
}

// Stops every loop first, so that nothing runs on once the window is gone; a failed write of the
// options keeps the old file and the program ends all the same.
void GameWindow::ShutDown() {
  shutDownDone_ = true;
  FollowActivation();
  title_->Halt();
  statusLine_->Stop();
  match_->Halt();
  PlaySoundEffect(state_.options, services_.effects, sound::kPlayerPoint);
  WriteFileSafely(OptionsFile(), FormatOptionsFile(state_.options));
  music_.ShutDown();
  keeper_->Wait();
  RememberView();
  services_.wait(kUnloadLingerMs);
  close();
}

// The close box only asks to quit; the window closes once it has shut down.
void GameWindow::closeEvent(QCloseEvent* event) {
  if (shutDownDone_) {
    event->accept();
    return;
  }
  RequestQuit();
  event->ignore();
}

// Enter presses "&Play!" while the panel is shown.
void GameWindow::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && title_->PressPlay()) return;
  QMainWindow::keyPressEvent(event);
}

}  // namespace korvane
