// The title screen that covers the court between matches: the animated title banner, the setup
// panel with the settings file, the statistics of the last match and the music warning.
#pragma once

#include <QFrame>
#include <filesystem>
#include <memory>

#include "engine/match_state.h"
#include "engine/match_view.h"
#include "frontend/options/option_table.h"
#include "frontend/title_animator.h"
#include "frontend/window/message_boxes.h"
#include "frontend/window/window_services.h"
#include "platform/surface/image_surface.h"

class QLabel;
class QTimer;

namespace korvane {

class SetupPanel;
class StatisticsPanel;
class SurfaceBox;

class TitleScreen final : public QFrame, private TitleView {
  Q_OBJECT

 public:
  // `banner` is the title banner's surface and `ballSheet` the title ball's sprite sheet (or null).
  TitleScreen(MatchState& state, const WindowServices& services, MessageBoxes& boxes,
              ImageSurface& banner, const ImageSurface* ballSheet, QWidget* parent);
  ~TitleScreen() override;

  // The title ball starts 100 ms from now.
  void Start();
  // Shut-down: neither the title timer nor the title ball runs again.
  void Halt();

  // The music could not start: the warning above the banner.
  void ShowMusicWarning();
  // A short notice above the banner for a few seconds ("The replay could not be saved: ...").
  void ShowNotice(const QStringList& notices);
  // A replay is to be watched: the title screen gives way as for a match; false while a match runs.
  bool GiveWayToReplay();
  // "&Play!" from the keyboard; false when the panel is not shown.
  bool PressPlay();

  // The match is over: its statistics, the panel again and, soon, a new title ball.
  void ShowMatchEnd(const MatchStatistics& statistics, bool personalBest);
  // The match no longer runs: a title ball that was waiting for it goes on.
  void MatchEnded();

  const TitleAnimator& Animator() const { return animator_; }

 signals:
  // "&Play!": the match state holds the panel's limits and step; the match may begin.
  void playRequested();
  // The title ball found a quit request: the window may close now.
  void closeRequested();

 private:
  void BuildBanner(ImageSurface& banner);
  void Play();
  void GiveWay();
  // The panel's limits and step, put in the match state's fields, which Save and Load pass through.
  void PassThroughState(const PanelSettings& settings);
  void SaveSettings();
  void LoadSettings();
  void RestoreDefaults();
  void BeginAnimation();
  std::filesystem::path SettingsFile() const;

  // TitleView.
  void ClearTitle() override;
  void DrawTitleBall(const TitleBall& ball) override;
  void PlayBounce() override;
  bool MatchRunning() const override { return matchRunning_; }
  void CloseWindow() override;

  MatchState& state_;
  RandomSource& random_;
  EffectPlayer& effects_;
  std::filesystem::path configFolder_;
  ImageSurface& banner_;
  const ImageSurface* ballSheet_;
  std::unique_ptr<OneShotTimer> frameTimer_;
  TitleAnimator animator_;
  bool matchRunning_ = false;

  QLabel* musicWarning_ = nullptr;
  QLabel* notice_ = nullptr;
  QTimer* noticeTimer_ = nullptr;
  StatisticsPanel* statistics_ = nullptr;
  SetupPanel* panel_ = nullptr;
  SurfaceBox* bannerBox_ = nullptr;
  QTimer* titleTimer_ = nullptr;
};

}  // namespace korvane
