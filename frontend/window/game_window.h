// The game's one window, a shell: the menus, the layout of the court view, the title screen and
// the status bar, start-up and shut-down, and the one close path.
#pragma once

#include <QMainWindow>
#include <memory>

#include "engine/match_state.h"
#include "frontend/music/music_player.h"
#include "frontend/options/options_model.h"
#include "frontend/window/game_pictures.h"
#include "frontend/window/message_boxes.h"
#include "frontend/window/window_services.h"

class QAction;

namespace korvane {

class CourtView;
class MatchScreen;
class StatusLine;
class TitleScreen;

class GameWindow final : public QMainWindow {
 public:
  // Loads the pictures, lays out the window and starts up (music, options, the first song); the
  // caller shows the window.
  GameWindow(MatchState& state, WindowServices services);
  ~GameWindow() override;

  // Quit, the close box and the end of the desktop session all come here. A running match ends
  // first, with its statistics; then the title ball sees the request and the window shuts down.
  void RequestQuit();

  bool MatchRunning() const;
  // The window has shut down: options written, music closed; it closes for good.
  bool ShutDownDone() const { return shutDownDone_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildLayout();
  void BuildMenus();
  void ConnectScreens();
  void StartUp();
  void StartMusic();
  void ShutDown();
  void ShowMatchRunning(bool running);
  std::filesystem::path OptionsFile() const;

  MatchState& state_;
  WindowServices services_;
  MessageBoxes boxes_;
  GamePictures pictures_;
  OptionsModel options_;
  MusicPlayer music_;

  StatusLine* statusLine_ = nullptr;
  CourtView* court_ = nullptr;
  TitleScreen* title_ = nullptr;
  std::unique_ptr<MatchScreen> match_;
  QAction* stopItem_ = nullptr;
  QAction* pauseItem_ = nullptr;
  bool shutDownDone_ = false;
};

}  // namespace korvane
