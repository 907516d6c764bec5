// Where the game's stage (the 640 x 480 court with its 20-pixel status bar under it) sits in the
// window, and at what scale: the largest whole factor that fits, or any factor that fits.
#pragma once

#include <QRect>
#include <QSize>
#include <cstdint>

namespace korvane {

inline constexpr int kStageWidth = 640;
inline constexpr int kStageHeight = 500;

enum class ScaleMode : uint8_t {
  WholeFactor,  // 1x, 2x, 3x ...: every pixel of the game the same square of screen pixels
  Fit,          // as large as fits, the shape kept
};

struct StagePlacement {
  double scale = 1;  // window pixels per game pixel
  QRect rect;        // the stage in the window's area, centred
};

// The stage in an area of `area` window pixels. Never smaller than 1x in whole factors; a fit
// may shrink it to what the area holds.
StagePlacement PlaceStage(QSize area, ScaleMode mode);

// A game rectangle at `scale`: its edges land on whole window pixels, so neighbours stay
// neighbours.
QRect ScaleRect(const QRect& rect, double scale);

}  // namespace korvane
