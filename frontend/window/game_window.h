// The game's one window, a shell: the menus, the layout of the court view, the title screen and
// the status bar, start-up and shut-down, and the one close path.
#pragma once

#include <QMainWindow>
#include <memory>

#include "engine/match_state.h"
#include "frontend/music/music_player.h"
#include "frontend/options/options_model.h"
#include "frontend/replay/replay.h"
#include "frontend/window/game_pictures.h"
#include "frontend/window/message_boxes.h"
#include "frontend/window/view_settings.h"
#include "frontend/window/window_services.h"

class QAction;
class QTimer;

namespace korvane {

class CourtView;
class MatchKeeper;
class MatchScreen;
struct MatchOutcome;
class OptionsMenu;
class RecordsMenu;
class RecordsWindow;
class ScaledStage;
class StatusLine;
class TitleScreen;
class ViewMenu;

class GameWindow final : public QMainWindow {
 public:
  // Loads the pictures, lays out the window and starts up (music, options, the first song).
  GameWindow(MatchState& state, WindowServices services);
  ~GameWindow() override;

  // Shows the window as the player last had it: its size, maximized or full screen, the scale.
  void ShowAsRemembered();
  // Full screen, or back to the window exactly as it was.
  void ToggleFullScreen();

  // Plays a recorded match again from its file, or says in a message box why it cannot.
  void WatchReplayFile(const std::filesystem::path& file);

  // Quit, the close box and the end of the desktop session all come here. A running match ends
  // first, with its statistics; then the title ball sees the request and the window shuts down.
  void RequestQuit();

  bool MatchRunning() const;
  // The window has shut down: options written, music closed; it closes for good.
  bool ShutDownDone() const { return shutDownDone_; }

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildLayout();
  void BuildMenus();
  void ConnectScreens();
  void StartUp();
  void StartMusic();
  void ReportUnreadablePictures();
  void ShutDown();
  void ShowMatchRunning(bool running);
  void ChooseScaleMode(ScaleMode mode);
  void Watch(std::shared_ptr<const Replay> replay);
  void WatchLastMatch();
  void OpenReplay();
  void ShowRecords();
  void ChooseReplayPace(int factor);
  void MatchEnded(const MatchOutcome& outcome);
  void ShowRecordsMenuState();
  void ReadPads();
  int PadReadInterval() const;
  void FollowActivation();
  void RememberView();
  std::filesystem::path OptionsFile() const;

  MatchState& state_;
  WindowServices services_;
  MessageBoxes boxes_;
  GamePictures pictures_;
  OptionsModel options_;
  MusicPlayer music_;

  ScaledStage* stageArea_ = nullptr;
  StatusLine* statusLine_ = nullptr;
  CourtView* court_ = nullptr;
  TitleScreen* title_ = nullptr;
  std::unique_ptr<MatchScreen> match_;
  QAction* stopItem_ = nullptr;
  QAction* pauseItem_ = nullptr;
  OptionsMenu* optionsMenu_ = nullptr;
  ViewMenu* viewMenu_ = nullptr;
  RecordsMenu* recordsMenu_ = nullptr;
  MatchKeeper* keeper_ = nullptr;
  RecordsWindow* recordsWindow_ = nullptr;
  QTimer* padTimer_ = nullptr;
  int replayPace_ = 1;
  ViewSettings view_;
  bool maximizedBeforeFullScreen_ = false;
  bool shutDownDone_ = false;
};

}  // namespace korvane
