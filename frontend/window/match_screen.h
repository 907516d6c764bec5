// The match's side of the window: what a match shows (the frames and the point flash on the court
// view, the bare court under the pause banner, the score and loop lines).
#pragma once

#include <functional>
#include <string>

#include "engine/court_rendering.h"
#include "engine/court_repaints.h"
#include "engine/match_state.h"

class QLabel;
class QWidget;

namespace korvane {

class CourtView;

class MatchScreen final {
 public:
  // The score and loop lines are made on `statusBar`; frames are drawn with `pictures` onto
  // `court`. `wait` is a plain wait in which no window event is handled.
  MatchScreen(std::function<void(int)> wait, CourtView& court, const CourtSurfaces& pictures,
              QWidget* statusBar);

  // A match or a replay begins: the court takes the keys, and its first frame is repainted whole.
  void Prepare();
  // Pause and resume; the view shows the bare court with the banner while paused.
  void ShowPaused(bool paused);

  void ShowScoreLine(const std::string& text);
  void ShowLoopLine(const std::string& text);
  void DrawFrame(const MatchState& state);
  void FlashPoint(const DepthFrame& frame, bool playerWon);

 private:
  std::function<void(int)> wait_;
  CourtView& court_;
  CourtSurfaces surfaces_;
  QLabel* scoreLine_;
  QLabel* loopLine_;
  CourtRepaints repaints_;
};

}  // namespace korvane
