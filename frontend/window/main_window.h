// The game's one window, frmMain: court view, setup panel, statistics, status bar, menus, timers.
#pragma once

#include <QMainWindow>
#include <array>
#include <memory>

#include "engine/court_rendering.h"
#include "engine/match_loop.h"
#include "frontend/match_driver.h"
#include "frontend/settings_file.h"
#include "frontend/title_animator.h"
#include "frontend/window/surface_box.h"
#include "frontend/window/window_services.h"

class QAction;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;

namespace korvane {

// frmMain is at once the Qt main window and the MatchView and TitleView that driver_ and title_
// draw through, so a match and the title animation reach the screen only through its overrides
// below.
class frmMain final : public QMainWindow, public MatchView, public TitleView {
 public:
  // Lays out the controls and runs Form_Load; the caller shows the window.
  frmMain(MatchState& state, WindowServices services);
  // Stops both frame-delay timers before the members go.
  ~frmMain() override;

  // Form_Load, Form_QueryUnload, Form_Unload, mnuQuit_Click.
  void Form_Load();
  // Setting cancel to a nonzero value refuses the close; unloadMode is 0 for the close box and 1
  // for the program's own close.
  void Form_QueryUnload(int16_t& cancel, int16_t unloadMode);
  void Form_Unload();
  void mnuQuit_Click();

  // The setup panel.
  void cmdPlay_Click();
  void cmdSave_Click();
  void cmdLoad_Click();
  void cmdDefaults_Click();
  void ScrollS_Change();
  void ScrollS_Scroll();
  void ScrollL_Change();
  void ScrollL_Scroll();

  // The Game and Options menus and the status text.
  void mnuPause_Click();
  void mnuStop_Click();
  void mnuSpd_Click(int16_t index);
  void mnuVol_Click(int16_t index);
  void mnuSounds_Click();
  void mnuAssists_Click();
  void mnuHard_Click();
  void mnuSong_Click();
  void UpdateStatusText();

  // The title animation and the status line.
  void tmrTitle_Timer();
  void tmrStatus_Timer();

  // The Help menu.
  void mnuAbout_Click();
  void mnuManual_Click();
  void mnuMail_Click();
  void mnuWeb_Click();

  // The frame-delay timers' callbacks (the window's own timers call them; tests may too).
  void OnPassTimer();
  void OnTitleTimer();

  // MatchView.
  void ShowScoreLine(const std::string& text) override;
  void ShowLoopLine(const std::string& text) override;
  void DrawFrame(const MatchState& state) override;
  void FlashPoint(const DepthFrame& frame, bool playerWon) override;
  void ShowMatchEnd(const MatchStatistics& statistics) override;

  // TitleView.
  void ClearTitle() override;
  void DrawTitleBall(const TitleBall& ball) override;
  void PlayBounce() override;
  // Forwards the driver's state; the panel handlers ignore clicks while this holds.
  bool MatchRunning() const override { return driver_.Running(); }
  void CloseWindow() override;

  // closeEvent accepts any later close at once while this is true.
  bool Unloaded() const { return unloaded_; }
  const TitleAnimator& Title() const { return title_; }
  ImageSurface& CourtView() { return viewSurface_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void LoadPictures();
  void BuildControls();
  void BuildSetupPanel(QWidget* frameMain);
  void BuildStatisticsPanel(QGroupBox* frame2);
  void BuildMenus();
  void ConnectHandlers();
  void StartMusicOutput();
  void ShowMessage(MessageIcon icon, const QString& title, const QStringList& lines);
  void ApplyPanelSettings(const PanelSettings& settings);
  // The index of the checked optPScoring button, or the current step when none is checked.
  int16_t SelectedProgressiveStep() const;
  bool PanelInReach() const;
  // Flips both the check mark and the 0 or 1 option from the mark as it was before the click.
  void ToggleOption(QAction* item, uint8_t& option);
  std::filesystem::path ConfigFile(std::string_view name) const;
  // The injected timer when services gave one, else the window's own.
  OneShotTimer& PassTimer();
  OneShotTimer& TitleTimer();

  MatchState& state_;
  WindowServices services_;

  // Surfaces: the court view, the back buffer, the title banner and the ball sheets.
  ImageSurface viewSurface_;
  // The back buffer, which also supplies the bare court shown while paused.
  std::unique_ptr<ImageSurface> bufferSurface_;
  std::unique_ptr<ImageSurface> titleSurface_;
  std::array<std::unique_ptr<ImageSurface>, kBallSheetCount> ballSurfaces_;
  // Plain pointers into the surfaces above; they stay valid for the window's life.
  CourtSurfaces courtSurfaces_;
  // Null when the banner file is missing.
  QImage pauseBanner_;

  // Null when services supply the timer; these two must stay declared before driver_ and title_,
  // which take their timers in the constructor.
  std::unique_ptr<OneShotTimer> ownPassTimer_;
  std::unique_ptr<OneShotTimer> ownTitleTimer_;
  // Holds references to services_ and to this window, so it must come after services_ and before
  // driver_.
  MatchServices matchServices_;
  MatchDriver driver_;
  TitleAnimator title_;

  // The number of message boxes open now; ticks are held while it is above zero.
  int modalDepth_ = 0;
  // A tick that fell due while a box was open and still has to run.
  bool passHeld_ = false;
  bool titleHeld_ = false;
  bool programClosing_ = false;
  bool unloaded_ = false;

 public:
  // The controls, named as everywhere else in the game.
  QWidget* FrameMain = nullptr;
  SurfaceBox* picMain = nullptr;
  SurfaceBox* picBuffer = nullptr;
  SurfaceBox* picTitle = nullptr;
  std::array<SurfaceBox*, kBallSheetCount> picBall{};
  QLabel* imgPause = nullptr;
  QLabel* lblLoop = nullptr;
  QLabel* lblGameStats = nullptr;
  QLabel* lblStatus = nullptr;
  QLabel* lblMusic = nullptr;
  QGroupBox* Frame1 = nullptr;
  QGroupBox* Frame2 = nullptr;
  QGroupBox* Frame3 = nullptr;
  QGroupBox* Frame4 = nullptr;
  QPushButton* cmdSave = nullptr;
  QPushButton* cmdLoad = nullptr;
  QPushButton* cmdDefaults = nullptr;
  QPushButton* cmdPlay = nullptr;
  QRadioButton* optSGame = nullptr;
  QRadioButton* optLGame = nullptr;
  QScrollBar* ScrollS = nullptr;
  QScrollBar* ScrollL = nullptr;
  QLabel* lblSLimit = nullptr;
  QLabel* lblLLimit = nullptr;
  // The button index is the progressive-scoring step stored in the state.
  std::array<QRadioButton*, 4> optPScoring{};
  QWidget* shpDCross = nullptr;
  QLabel* lblPScore = nullptr;
  QLabel* lblWinner = nullptr;
  QLabel* lblCScore = nullptr;
  QLabel* lblSpentTime = nullptr;
  QTimer* tmrStatus = nullptr;
  QTimer* tmrTitle = nullptr;
  QAction* mnuStop = nullptr;
  QAction* mnuPause = nullptr;
  QAction* mnuQuit = nullptr;
  std::array<QAction*, 10> mnuSpd{};  // indexes 1..9
  std::array<QAction*, 9> mnuVol{};   // indexes 0..8
  QAction* mnuSounds = nullptr;
  QAction* mnuAssists = nullptr;
  QAction* mnuHard = nullptr;
  QAction* mnuSong = nullptr;
  QAction* mnuAbout = nullptr;
  QAction* mnuManual = nullptr;
  QAction* mnuMail = nullptr;
  QAction* mnuWeb = nullptr;
};

}  // namespace korvane
