// The title screen that covers the court between matches: the title banner with its ball, the
// setup panel, the statistics of the last match, the music warning and short notices.
#pragma once

#include <QFrame>
#include <QStringList>

#include "engine/match_view.h"
#include "frontend/options/option_table.h"
#include "frontend/title_ball.h"
#include "platform/surface/image_surface.h"

class QLabel;
class QTimer;

namespace korvane {

class SetupPanel;
class StatisticsPanel;
class SurfaceBox;

class TitleScreen final : public QFrame {
 public:
  // `banner` is the title banner's surface and `ballSheet` the title ball's sprite sheet (or null).
  TitleScreen(ImageSurface& banner, const ImageSurface* ballSheet, QWidget* parent);

  // The setup panel, whose buttons the window connects to the game.
  SetupPanel& Panel() { return *panel_; }
  // "&Play!" from the keyboard; false when the panel is not shown.
  bool PressPlay();
  // Shown again after a match, "&Play!" with the focus.
  void ShowWithPlayFocused();

  // The music could not start: the warning above the banner.
  void ShowMusicWarning();
  // A short notice above the banner for a few seconds ("The replay could not be saved: ...").
  void ShowNotice(const QStringList& notices);
  void ShowStatistics(const MatchStatistics& statistics, bool personalBest);
  void NameFarSide(const QString& name);

  void ClearTitle();
  void DrawTitleBall(const TitleBall& ball);

 private:
  void BuildBanner(ImageSurface& banner);

  ImageSurface& banner_;
  const ImageSurface* ballSheet_;
  QLabel* musicWarning_ = nullptr;
  QLabel* notice_ = nullptr;
  QTimer* noticeTimer_ = nullptr;
  StatisticsPanel* statistics_ = nullptr;
  SetupPanel* panel_ = nullptr;
  SurfaceBox* bannerBox_ = nullptr;
};

}  // namespace korvane
