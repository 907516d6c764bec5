// The game's one window, a shell that presents the game: the menus, the layout of the court view,
// the title screen and the status bar, the records window, the view's size and full screen. What
// the commands do is the game's (GameCore); the window passes them on and shows what it is told.
#pragma once

#include <QMainWindow>
#include <memory>

#include "engine/match_state.h"
#include "frontend/game_core.h"
#include "frontend/window/game_pictures.h"
#include "frontend/window/view_settings.h"
#include "frontend/window/window_services.h"

class QLabel;
class QTimer;

namespace korvane {

class CourtView;
class DiskThread;
class MatchScreen;
class RecordsWindow;
class ScaledStage;
class TitleScreen;
class TourCardView;
class WindowMenus;

class GameWindow final : public QMainWindow, private GamePresenter {
 public:
  // Loads the pictures, lays out the window and starts the game up (music, options, first song).
  GameWindow(MatchState& state, WindowServices services);
  ~GameWindow() override;

  // Shows the window as the player last had it: its size, maximized or full screen, the scale.
  void ShowAsRemembered();
  // Full screen, or back to the window exactly as it was.
  void ToggleFullScreen();

  // Plays a recorded match again from its file, or says in a message box why it cannot.
  void WatchReplayFile(const std::filesystem::path& file) { game_->WatchReplayFile(file); }
  // A network match against another person, hosted on `port` (its match code drawn and shown on
  // the status line) or joined at HOST[:PORT] with the host's match code.
  void HostNetworkMatch(uint16_t port, std::optional<uint32_t> code = std::nullopt) {
    game_->HostNetworkMatch(port, code);
  }
  void JoinNetworkMatch(const std::string& where, uint32_t code) {
    game_->JoinNetworkMatch(where, code);
  }
  // Sets the setup panel's choices as the player would.
  void ChoosePanelSettings(const PanelSettings& choices) { ShowPanelChoices(choices); }
  // Quit, the close box and the end of the desktop session all come here.
  void RequestQuit() { game_->RequestQuit(); }

  bool MatchRunning() const { return game_->MatchRunning(); }
  // The game has shut down: options written, music closed; the window closes for good.
  bool ShutDownDone() const { return shutDownDone_; }
  const GameCore& Game() const { return *game_; }

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildLayout();
  void BuildMenus();
  void Choose(const Command& command);
  void ConnectPanel();
  void ChooseScaleMode(ScaleMode mode);
  void OpenReplay();
  void AskForMatchLink();
  void ShowRecords();
  void AskHostPort();
  void AskWhereToJoin();
  void ReadPads();
  int PadReadInterval() const;
  void FollowActivation();
  void ReportView();
  void RememberView();

  // GamePresenter.
  void ShowTitleScreen(bool shown) override;
  PanelSettings PanelChoices() const override;
  void ShowPanelChoices(const PanelSettings& choices) override;
  void ShowStatistics(const MatchStatistics& statistics, bool personalBest) override;
  void ShowFarSideName(const std::string& name) override;
  void ShowMenus(const MenuState& menus) override;
  void ShowStatusLine(const std::string& text) override;
  void ShowScoreLine(const std::string& text) override;
  void ShowLoopLine(const std::string& text) override;
  void ShowMusicWarning() override;
  void ShowNotice(const std::vector<std::string>& notices) override;
  bool ShowMessage(const Message& message) override;
  void Log(const std::string& warning) override;
  void ClearTitle() override;
  void DrawTitleBall(const TitleBall& ball) override;
  void DrawFrame(const MatchState& state) override;
  void FlashPoint(const DepthFrame& frame, bool playerWon) override;
  void ShowPaused(bool paused) override;
  void ShowRecordsChanged() override;
  void ShowTourCard(const TourCard& card) override;
  void HideTourCard() override;
  void ShowTourLine(const std::string& text) override;
  void Close() override;
  void ShowClosing() override;

  WindowServices services_;
  GamePictures pictures_;
  // Declared before the game, which must be gone before the disk work's thread.
  std::unique_ptr<DiskThread> disk_;

  ScaledStage* stageArea_ = nullptr;
  QLabel* statusLine_ = nullptr;
  CourtView* court_ = nullptr;
  TitleScreen* title_ = nullptr;
  TourCardView* tourCard_ = nullptr;
  QLabel* tourLine_ = nullptr;
  std::unique_ptr<MatchScreen> match_;
  WindowMenus* menus_ = nullptr;
  RecordsWindow* recordsWindow_ = nullptr;
  QTimer* padTimer_ = nullptr;
  ViewSettings view_;
  bool maximizedBeforeFullScreen_ = false;
  bool shutDownDone_ = false;
  bool hiddenForClosing_ = false;
  std::unique_ptr<GameCore> game_;
};

}  // namespace korvane
