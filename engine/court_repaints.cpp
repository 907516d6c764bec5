// Which part of the court view to show again after each frame.
#include "engine/court_repaints.h"

#include <algorithm>

namespace korvane {

CourtRepaints::Repaint CourtRepaints::AfterFrame(const MatchState& state) {
  const std::array<Box, kFrameFigureCount> figures = FrameFigureBoxes(state);
  Repaint repaint;
  repaint.whole = wholeNext_;
  if (!repaint.whole) {
    std::copy(figures.begin(), figures.end(), repaint.boxes.begin());
    std::copy(last_.begin(), last_.end(), repaint.boxes.begin() + kFrameFigureCount);
  }
  last_ = figures;
  wholeNext_ = false;
  return repaint;
}

}  // namespace korvane
