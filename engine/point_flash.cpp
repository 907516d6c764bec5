// One stage of the point flash: the fill for the stage, then the depth frame as a rectangle.
#include "engine/point_flash.h"

namespace korvane {

namespace {

FillStyle StageStyle(int stage) {
  switch (stage) {
    case 0:
      return FillStyle::Cross;
    case 1:
      return FillStyle::DiagonalCross;
    default:
      return FillStyle::Solid;
  }
}

}  // namespace

void DrawPointFlashStage(DrawingSurface& view, const DepthFrame& frame, int stage, bool playerWon) {
  const int level = stage >= 3 ? 128 : 255;
  const Colour colour = playerWon ? RGB(0, level, 0) : RGB(level, 0, 0);
  view.SetFill(colour, StageStyle(stage));
  const Box box = frame.AsBox();
  view.Rectangle(box.left, box.top, box.right, box.bottom);
}

}  // namespace korvane
