// The game's one window, a shell that presents the game.
#include "frontend/window/game_window.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include "engine/court_geometry.h"
#include "frontend/presentation/texts.h"
#include "frontend/replay/match_link.h"
#include "frontend/window/controls.h"
#include "frontend/window/court_pointer_input.h"
#include "frontend/window/court_view.h"
#include "frontend/window/disk_thread.h"
#include "frontend/window/match_screen.h"
#include "frontend/window/records_window.h"
#include "frontend/window/scaled_stage.h"
#include "frontend/window/setup_panel.h"
#include "frontend/window/title_screen.h"
#include "frontend/window/tour_card_view.h"
#include "frontend/window/versus_dialogs.h"
#include "frontend/window/window_keys.h"
#include "frontend/window/window_menus.h"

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
  setWindowTitle(QString::fromStdString(GameTitle()));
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
// loop lines and the tour's line, and the title screen and a tour's card over the court view.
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
  menuBar()->setFont(DialogFont());
  menus_ = new WindowMenus(*menuBar(), [this](const Command& command) { Choose(command); });
}

// The game carries out its commands; the window its dialogs and its view.
void GameWindow::Choose(const Command& command) {
  if (game_->Run(command)) return;
  switch (command.id) {
    case CommandId::FullScreen:
      ToggleFullScreen();
      break;
    case CommandId::WholeFactorScale:
      ChooseScaleMode(ScaleMode::WholeFactor);
      break;
    case CommandId::FitScale:
      ChooseScaleMode(ScaleMode::Fit);
      break;
    case CommandId::OpenReplay:
      OpenReplay();
      break;
    case CommandId::OpenMatchLink:
      AskForMatchLink();
      break;
    case CommandId::Records:
      ShowRecords();
      break;
    case CommandId::HostNetwork:
      AskHostPort();
      break;
    case CommandId::JoinNetwork:
      AskWhereToJoin();
      break;
    default:
      break;
  }
}

void GameWindow::ConnectPanel() {
  connect(tourCard_, &TourCardView::playClicked, this,
          [this] { Choose(Plain(CommandId::PlayLevel)); });
  connect(tourCard_, &TourCardView::endClicked, this,
          [this] { Choose(Plain(CommandId::EndTour)); });
  SetupPanel& panel = title_->Panel();
  connect(&panel, &SetupPanel::playClicked, this, [this] { game_->Play(); });
  connect(&panel, &SetupPanel::saveClicked, this, [this] { game_->SaveSettings(); });
  connect(&panel, &SetupPanel::loadClicked, this, [this] { game_->LoadSettings(); });
  connect(&panel, &SetupPanel::defaultsClicked, this, [this] { game_->RestoreDefaults(); });
}

void GameWindow::OpenReplay() {
  if (!game_->Allowed(Plain(CommandId::OpenReplay))) return;
  const QString folder = QString::fromStdString(game_->Folders().replays.string());
  const QString file =
      QFileDialog::getOpenFileName(this, QStringLiteral("Open a replay"), folder,
                                   QStringLiteral("Korvane replays (*.kvreplay);;All files (*)"));
  if (!file.isEmpty()) game_->WatchReplayFile(file.toStdString());
}

// A link that a page copied, or korvane-sim made: the clipboard's text when it is one.
void GameWindow::AskForMatchLink() {
  if (!game_->Allowed(Plain(CommandId::OpenMatchLink))) return;
  const QString copied = QGuiApplication::clipboard()->text().trimmed();
  const bool copiedLink = copied.contains(
      QString::fromUtf8(kWatchFragment.data(), static_cast<int>(kWatchFragment.size())));
  bool chosen = false;
  const QString link =
      QInputDialog::getText(this, QStringLiteral("Open a match link"),
                            QStringLiteral("The link of a match, as a page copied it (…#watch=…):"),
                            QLineEdit::Normal, copiedLink ? copied : QString(), &chosen);
  if (chosen && !link.trimmed().isEmpty()) {
    game_->WatchLink(UnpackMatchLink(link.toStdString()));
  }
}

// The code is drawn before the dialog shows it, and is the match's once the player hosts.
void GameWindow::AskHostPort() {
  if (!game_->Allowed(Plain(CommandId::HostNetwork))) return;
  const uint32_t code = game_->NewMatchCode();
  HostDialog dialog(code, this);
  if (dialog.exec() == QDialog::Accepted) game_->HostNetworkMatch(dialog.Port(), code);
}

void GameWindow::AskWhereToJoin() {
  if (!game_->Allowed(Plain(CommandId::JoinNetwork))) return;
  JoinDialog dialog(this);
  if (dialog.exec() == QDialog::Accepted) game_->JoinNetworkMatch(dialog.Where(), dialog.Code());
}

// A hidden window's close no longer ends the application (only a visible last window's does):
// Close ends it itself then.
void GameWindow::ShowClosing() {
  hiddenForClosing_ = true;
  hide();
}

// The records window stays open while its replay cannot be watched (the box says why); it closes
// once the replay plays.
void GameWindow::ShowRecords() {
  if (recordsWindow_ == nullptr) {
    recordsWindow_ = new RecordsWindow(game_->Records(), this);
    recordsWindow_->AllowWatching(game_->Allowed(Plain(CommandId::WatchReplay)));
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
  ReportView();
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
  if (event->type() == QEvent::WindowStateChange) ReportView();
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

// The View menu's check marks follow the window's state.
void GameWindow::ReportView() {
  if (game_ != nullptr) game_->ShowView({isFullScreen(), stageArea_->Mode() == ScaleMode::Fit});
}

// What the view settings file keeps; a file that cannot be written is no reason to stop.
void GameWindow::RememberView() {
  ReportView();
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
  const auto command = PanelKeyCommand(event->key());
  const bool play = command && command->id == CommandId::Play;
  if (play && (tourCard_->PressPlay() || title_->PressPlay())) return;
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
  menus_->Show(menus);
  if (recordsWindow_ != nullptr) {
    recordsWindow_->AllowWatching(IsEnabled(Plain(CommandId::WatchReplay), menus));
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
  if (hiddenForClosing_) QCoreApplication::quit();
}

}  // namespace korvane
