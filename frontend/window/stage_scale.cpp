// Where the game's stage sits in the window, and at what scale.
#include "frontend/window/stage_scale.h"

#include <algorithm>
#include <cmath>

namespace korvane {

StagePlacement PlaceStage(QSize area, ScaleMode mode) {
  const double fit = std::min(static_cast<double>(area.width()) / kStageWidth,
                              static_cast<double>(area.height()) / kStageHeight);
  StagePlacement placement;
  placement.scale = mode == ScaleMode::WholeFactor ? std::max(1.0, std::floor(fit)) : fit;
  // An empty area makes fit 0 in Fit mode, and the scale then falls back to 1.
  if (placement.scale <= 0) placement.scale = 1;
  const QSize size(static_cast<int>(std::lround(kStageWidth * placement.scale)),
                   static_cast<int>(std::lround(kStageHeight * placement.scale)));
  placement.rect =
      QRect(QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size);
  return placement;
}

// Rounds each edge on its own, not the width. For example, x 3 and width 3 at 1.5 give a left edge
// of 5 and a right edge of 9, so the width is 4. A neighbour starting at 6 also begins at 9, so no
// gap opens between them.
QRect ScaleRect(const QRect& rect, double scale) {
  const auto at = [scale](int value) { return static_cast<int>(std::lround(value * scale)); };
  const int left = at(rect.left());
  const int top = at(rect.top());
  return QRect(left, top, at(rect.left() + rect.width()) - left,
               at(rect.top() + rect.height()) - top);
}

}  // namespace korvane
