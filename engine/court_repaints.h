// Which part of the court view to show again after each frame: only where this frame and the last
// one drew over the court picture, but the whole court for the first frame of a match and the
// first after a point flash or a pause, which drew over the view itself. The window and the page
// repaint by it.
#pragma once

#include <array>

#include "engine/court_rendering.h"
#include "engine/match_state.h"

namespace korvane {

class CourtRepaints {
 public:
  struct Repaint {
    bool whole = true;
    // When not whole: this frame's figures, then the last frame's (right and bottom excluded).
    std::array<Box, 2 * kFrameFigureCount> boxes{};
  };

  // What to repaint once DrawCourt has drawn the state's frame.
  Repaint AfterFrame(const MatchState& state);
  // The next frame is shown whole: a match begins, or a flash or the bare court covered the view.
  void WholeNext() { wholeNext_ = true; }

 private:
  std::array<Box, kFrameFigureCount> last_{};
  bool wholeNext_ = true;
};

}  // namespace korvane
