// The game's one window, a shell that presents the game.
#include "frontend/window/game_window.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include "engine/court_geometry.h"
#include "frontend/window/controls.h"
#include "frontend/window/court_pointer_input.h"
#include "frontend/window/court_view.h"
#include "frontend/window/disk_thread.h"
#include "frontend/window/help_menu.h"
#include "frontend/window/match_screen.h"
#include "frontend/window/options_menu.h"
#include "frontend/window/records_menu.h"
#include "frontend/window/records_window.h"
#include "frontend/window/scaled_stage.h"
#include "frontend/window/setup_panel.h"
#include "frontend/window/title_screen.h"
#include "frontend/window/tour_card_view.h"
#include "frontend/window/versus_menu.h"
#include "frontend/window/view_menu.h"

namespace korvane {

namespace {

// While a pad is plugged in it is read finer than any frame but the fastest speeds; while none is,
// a look for a new one (SDL's hot-plug events) is enough now and then.
constexpr int kPadReadMs = 10;
constexpr int kPadLookoutMs = 250;
const QRect kCourtPlace{0, 0, kCourtWidth, kCourtHeight};
const QRect kStatusLinePlace{0, kCourtHeight, kCourtWidth, 20};
// During a tour level its line covers the status line's scrolling part.
const QRect kTourLinePlace{0, kCourtHeight, 352, 20};

QStringList Lines(const std::vector<std::string>& lines) {
  QStringList list;
  for (const std::string& line : lines) list << QString::fromStdString(line);
  return list;
}

}  // namespace

GameWindow::GameWindow(MatchState& state, WindowServices services)
    : services_(std::move(services)),
      pictures_(LoadGamePictures(services_.programFolder)),
      disk_(std::make_unique<DiskThread>()) {
  setObjectName(QStringLiteral("gameWindow"));
  setWindowTitle(QStringLiteral("Korvane 1.1"));
  setWindowIcon(pictures_.icon);
  BuildLayout();
  GameServices gameServices{services_.random,
                            services_.keys,
                            services_.effects,
                            services_.clock,
                            services_.music,
                            services_.desktop,
                            services_.files,
                            *disk_,
                            WindowTimers(services_.makeTimer),
                            services_.wait,
                            services_.programFolder,
                            services_.configFolder,
                            services_.recordFolders,
                            services_.commandLine,
                            services_.loadEffects,
                            services_.generator};
  gameServices.secondPlayerKeys = services_.secondPlayerKeys;
  gameServices.network = services_.network;
  gameServices.cutEffect = services_.cutEffect;
  game_ = std::make_unique<GameCore>(state, std::move(gameServices),
                                     static_cast<GamePresenter&>(*this));
  BuildMenus();
  ConnectPanel();
  padTimer_ = new QTimer(this);
  padTimer_->setObjectName(QStringLiteral("padTimer"));
  connect(padTimer_, &QTimer::timeout, this, &GameWindow::ReadPads);
  FollowActivation();
  game_->Start(pictures_.unreadable);
}

GameWindow::~GameWindow() = default;

// The stage, made from the bottom of the stack up: the status line under the match's score and
// loop lines, and the title screen over the court view.
void GameWindow::BuildLayout() {
  stageArea_ = new ScaledStage(this);
  setCentralWidget(stageArea_);
  QWidget* client = stageArea_->Stage();
  client->setFont(DialogFont());

  statusLine_ = MakeLabel(client, "statusLine", QString(), kStatusLinePlace,
                          Qt::AlignLeft | Qt::AlignVCenter, StatusFont());
  GiveSingleBorder(statusLine_);
  court_ = Place(new CourtView(*pictures_.courtBuffer, pictures_.pauseBanner, client), "courtView",
                 kCourtPlace);
  if (services_.pointer != nullptr) new CourtPointerInput(*court_, *services_.pointer);
  match_ = std::make_unique<MatchScreen>(services_.wait, *court_, pictures_.Court(), client);
  title_ = Place(new TitleScreen(*pictures_.titleBanner, pictures_.TitleBallSheet(), client),
                 "titleScreen", kCourtPlace);
  tourCard_ = Place(new TourCardView(pictures_.tourCards, client), "tourCard", kCourtPlace);
  tourLine_ = MakeLabel(client, "tourLine", QString(), kTourLinePlace,
                        Qt::AlignLeft | Qt::AlignVCenter, StatusFont());
  GiveSingleBorder(tourLine_);
  tourLine_->hide();
}

void GameWindow::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setFont(DialogFont());

  QMenu* gameMenu = bar->addMenu(QStringLiteral("&Game"));
  gameMenu->setObjectName(QStringLiteral("gameMenu"));
  stopItem_ = gameMenu->addAction(QStringLiteral("&Stop"));
  stopItem_->setObjectName(QStringLiteral("stopItem"));
  stopItem_->setShortcut(Qt::Key_F4);
  pauseItem_ = gameMenu->addAction(QStringLiteral("&Pause"));
  pauseItem_->setObjectName(QStringLiteral("pauseItem"));
  pauseItem_->setShortcut(Qt::Key_F1);
  pauseItem_->setCheckable(true);
  QAction* quit = gameMenu->addAction(QStringLiteral("&Quit"));
  quit->setObjectName(QStringLiteral("quitItem"));
  connect(stopItem_, &QAction::triggered, this, [this] { game_->Stop(); });
  // The check mark follows the game's menus, whatever the click did to it.
  connect(pauseItem_, &QAction::triggered, this, [this] { game_->TogglePause(); });
  connect(quit, &QAction::triggered, this, [this] { game_->RequestQuit(); });

  optionsMenu_ = new OptionsMenu(this);
  bar->addMenu(optionsMenu_);
  connect(optionsMenu_, &OptionsMenu::choiceMade, this,
          [this](OptionId id, int value) { game_->ChooseOption(id, value); });
  connect(optionsMenu_, &OptionsMenu::toggled, this,
          [this](OptionId id) { game_->ToggleOption(id); });

  QAction* song = bar->addAction(QStringLiteral("&Random song"));
  song->setObjectName(QStringLiteral("randomSongItem"));
  connect(song, &QAction::triggered, this, [this] { game_->PlayRandomSong(); });

  bar->addMenu(new HelpMenu(*game_, this));

  viewMenu_ = new ViewMenu(this);
  bar->addMenu(viewMenu_);
  connect(viewMenu_, &ViewMenu::fullScreenToggled, this, &GameWindow::ToggleFullScreen);
  connect(viewMenu_, &ViewMenu::scaleModeChosen, this, &GameWindow::ChooseScaleMode);

  recordsMenu_ = new RecordsMenu(this);
  bar->addMenu(recordsMenu_);
  connect(recordsMenu_, &RecordsMenu::watchLastChosen, this, [this] { game_->WatchLastMatch(); });
  connect(recordsMenu_, &RecordsMenu::openReplayChosen, this, &GameWindow::OpenReplay);
  connect(recordsMenu_, &RecordsMenu::recordsChosen, this, &GameWindow::ShowRecords);
  connect(recordsMenu_, &RecordsMenu::paceChosen, this,
          [this](int factor) { game_->SetReplayPace(factor); });
  versusMenu_ = new VersusMenu(this);
  bar->addMenu(versusMenu_);
  connect(versusMenu_, &VersusMenu::besideChosen, this, [this] { game_->PlayVersusBeside(); });
  connect(versusMenu_, &VersusMenu::hostChosen, this, &GameWindow::AskHostPort);
  connect(versusMenu_, &VersusMenu::joinChosen, this, &GameWindow::AskWhereToJoin);
  tourMenu_ = bar->addMenu(QStringLiteral("&Tour"));
  tourMenu_->setObjectName(QStringLiteral("tourMenu"));
  for (int level = 1; level <= kOpponentCount; ++level) {
    QAction* start = tourMenu_->addAction(QString::fromStdString(TourStartCaption(level)));
    start->setObjectName(QStringLiteral("tourItem%1").arg(level));
    connect(start, &QAction::triggered, this, [this, level] { game_->PlayTour(level); });
  }
}

void GameWindow::ConnectPanel() {
  connect(tourCard_, &TourCardView::playClicked, this, [this] { game_->Play(); });
  connect(tourCard_, &TourCardView::endClicked, this, [this] { game_->Stop(); });
  SetupPanel& panel = title_->Panel();
  connect(&panel, &SetupPanel::playClicked, this, [this] { game_->Play(); });
  connect(&panel, &SetupPanel::saveClicked, this, [this] { game_->SaveSettings(); });
  connect(&panel, &SetupPanel::loadClicked, this, [this] { game_->LoadSettings(); });
  connect(&panel, &SetupPanel::defaultsClicked, this, [this] { game_->RestoreDefaults(); });
}

void GameWindow::OpenReplay() {
  if (game_->MatchRunning()) return;
  const QString folder = QString::fromStdString(game_->Folders().replays.string());
  const QString file =
      QFileDialog::getOpenFileName(this, QStringLiteral("Open a replay"), folder,
                                   QStringLiteral("Korvane replays (*.kvreplay);;All files (*)"));
  if (!file.isEmpty()) game_->WatchReplayFile(file.toStdString());
}

void GameWindow::AskHostPort() {
  if (game_->MatchRunning() || game_->NetWaiting()) return;
  bool chosen = false;
  const int port =
      QInputDialog::getInt(this, QStringLiteral("Host a network match"),
                           QStringLiteral("The other player joins this computer on UDP port:"),
                           41410, 1, 65535, 1, &chosen);
  if (chosen) game_->HostNetworkMatch(static_cast<uint16_t>(port));
}

void GameWindow::AskWhereToJoin() {
  if (game_->MatchRunning() || game_->NetWaiting()) return;
  bool chosen = false;
  const QString where = QInputDialog::getText(
      this, QStringLiteral("Join a network match"),
      QStringLiteral("The host's name or address, and its port if not 41410\n"
                     "(HOST or HOST:PORT; an IPv6 address in brackets: [2001:db8::7]:41410):"),
      QLineEdit::Normal, QString(), &chosen);
  if (chosen && !where.trimmed().isEmpty()) game_->JoinNetworkMatch(where.trimmed().toStdString());
}

// The records window stays open while its replay cannot be watched (the box says why); it closes
// once the replay plays.
void GameWindow::ShowRecords() {
  if (recordsWindow_ == nullptr) {
    recordsWindow_ = new RecordsWindow(game_->Records(), this);
    recordsWindow_->AllowWatching(!game_->MatchRunning());
    connect(recordsWindow_, &RecordsWindow::watchRequested, this,
            [this](const std::filesystem::path& file) {
              if (game_->WatchReplayFile(file)) recordsWindow_->close();
            });
  } else {
    recordsWindow_->Refresh();
  }
  recordsWindow_->show();
  recordsWindow_->raise();
  recordsWindow_->activateWindow();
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
    padTimer_->start(PadReadInterval());
  } else {
    padTimer_->stop();
  }
}

int GameWindow::PadReadInterval() const {
  return services_.pads->PadCount() > 0 ? kPadReadMs : kPadLookoutMs;
}

// Start plays from the panel and pauses or resumes a match (F1); Back stops it (F4). The next read
// comes soon while a pad is plugged in, later while none is.
void GameWindow::ReadPads() {
  const std::vector<PadCommand> commands = services_.pads->Poll();
  if (padTimer_->isActive()) padTimer_->setInterval(PadReadInterval());
  for (const PadCommand command : commands) {
    switch (command) {
      case PadCommand::Start:
        game_->PressStart();
        break;
      case PadCommand::Back:
        game_->Stop();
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

// The close box only asks to quit; the window closes once the game has shut down.
void GameWindow::closeEvent(QCloseEvent* event) {
  if (shutDownDone_) {
    event->accept();
    return;
  }
  game_->RequestQuit();
  event->ignore();
}

// Enter presses "&Play!" while the panel is shown.
void GameWindow::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (tourCard_->PressPlay() || title_->PressPlay())) return;
  QMainWindow::keyPressEvent(event);
}

void GameWindow::ShowTitleScreen(bool shown) {
  if (shown) {
    title_->ShowWithPlayFocused();
  } else {
    title_->hide();
    match_->Prepare();
  }
}

PanelSettings GameWindow::PanelChoices() const {
  return title_->Panel().Settings();
}

void GameWindow::ShowPanelChoices(const PanelSettings& choices) {
  title_->Panel().Show(choices);
}

void GameWindow::ShowStatistics(const MatchStatistics& statistics, bool personalBest) {
  title_->ShowStatistics(statistics, personalBest);
}

void GameWindow::ShowFarSideName(const std::string& name) {
  title_->NameFarSide(QString::fromStdString(name));
}

// A replay plays with the options it was recorded with; the player's are back when it ends.
void GameWindow::ShowMenus(const MenuState& menus) {
  stopItem_->setEnabled(menus.matchRunning || menus.netWaiting);
  pauseItem_->setEnabled(menus.matchRunning);
  pauseItem_->setChecked(menus.paused);
  optionsMenu_->setEnabled(!(menus.matchRunning && menus.watching));
  optionsMenu_->Show(menus.options);
  recordsMenu_->Show(menus.matchRunning, menus.watching, menus.replayPace);
  if (recordsWindow_ != nullptr) recordsWindow_->AllowWatching(!menus.matchRunning);
  versusMenu_->Show(menus.matchRunning || menus.netWaiting);
  const QList<QAction*> tourItems = tourMenu_->actions();
  for (int level = 1; level <= tourItems.size(); ++level) {
    tourItems[level - 1]->setEnabled(!menus.matchRunning && !menus.netWaiting &&
                                     level <= menus.tourReached);
  }
  // Two people beside each other share the pads: one pad is the second player's.
  if (services_.pads != nullptr) services_.pads->SetSharedByTwo(menus.versusBeside);
  // A match the pointer may steer starts it from where the mouse rests.
  const bool steerable = menus.PointerMaySteer();
  if (services_.pointer != nullptr && steerable != services_.pointer->MatchRunning()) {
    services_.pointer->SetMatchRunning(steerable, CursorSpot());
  }
}

void GameWindow::ShowStatusLine(const std::string& text) {
  statusLine_->setText(QString::fromStdString(text));
}

void GameWindow::ShowScoreLine(const std::string& text) {
  match_->ShowScoreLine(text);
}

void GameWindow::ShowLoopLine(const std::string& text) {
  match_->ShowLoopLine(text);
}

void GameWindow::ShowMusicWarning() {
  title_->ShowMusicWarning();
}

void GameWindow::ShowNotice(const std::vector<std::string>& notices) {
  title_->ShowNotice(Lines(notices));
}

// The window's boxes are modal: the box has been closed when this returns.
bool GameWindow::ShowMessage(const Message& message) {
  services_.messages.Show(message.icon, QString::fromStdString(message.title),
                          Lines(message.lines));
  return true;
}

void GameWindow::Log(const std::string& warning) {
  qWarning("%s", warning.c_str());
}

void GameWindow::ClearTitle() {
  title_->ClearTitle();
}

void GameWindow::DrawTitleBall(const TitleBall& ball) {
  title_->DrawTitleBall(ball);
}

void GameWindow::DrawFrame(const MatchState& state) {
  match_->DrawFrame(state);
}

void GameWindow::FlashPoint(const DepthFrame& frame, bool playerWon) {
  match_->FlashPoint(frame, playerWon);
}

void GameWindow::ShowPaused(bool paused) {
  match_->ShowPaused(paused);
}

void GameWindow::ShowRecordsChanged() {
  if (recordsWindow_ != nullptr && recordsWindow_->isVisible()) recordsWindow_->Refresh();
}

void GameWindow::ShowTourCard(const TourCard& card) {
  tourCard_->Show(card);
}

void GameWindow::HideTourCard() {
  tourCard_->hide();
}

void GameWindow::ShowTourLine(const std::string& text) {
  tourLine_->setText(QString::fromStdString(text));
  tourLine_->setVisible(!text.empty());
}

void GameWindow::Close() {
  shutDownDone_ = true;
  FollowActivation();
  RememberView();
  close();
}

}  // namespace korvane
