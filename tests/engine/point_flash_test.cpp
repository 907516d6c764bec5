// The point flash's four stages on the court view: hatch, diagonal cross, solid bright, solid dark.
#include "engine/point_flash.h"

#include <gtest/gtest.h>

#include "engine/court_geometry.h"
#include "platform/surface/image_surface.h"
#include "tests/platform/surface/surface_test_support.h"

namespace korvane {
namespace {

using testing::ColourAt;

constexpr Colour kFrame = RGB(5, 5, 5);
constexpr Colour kViewPen = RGB(0, 0, 0);

struct StageCase {
  int stage;
  bool playerWon;
  Colour
      onLine;  // inside, on the stage's hatch: (12, 11) for the cross, (196, 147) for the diagonals
  Colour offLine;  // inside, off both hatches: (203, 149)
};

TEST(DrawPointFlashStage, FillsTheDepthFrameInTheWinnersColour) {
  const StageCase cases[] = {
      {0, true, RGB(0, 255, 0), kFrame},          {1, true, RGB(0, 255, 0), kFrame},
      {2, true, RGB(0, 255, 0), RGB(0, 255, 0)},  {3, true, RGB(0, 128, 0), RGB(0, 128, 0)},
      {0, false, RGB(255, 0, 0), kFrame},         {2, false, RGB(255, 0, 0), RGB(255, 0, 0)},
      {3, false, RGB(128, 0, 0), RGB(128, 0, 0)},
  };
  for (const StageCase& c : cases) {
    ImageSurface view(640, 480, kFrame);
    view.SetPen(kViewPen, 1);
    const DepthFrame frame = c.stage == 1 ? DepthFrameAt(192) : DepthFrameAt(0);
    DrawPointFlashStage(view, frame, c.stage, c.playerWon);
    const int x = c.stage == 1 ? 196 : 12;
    const int y = c.stage == 1 ? 147 : 11;
    EXPECT_EQ(ColourAt(view, x, y), c.onLine) << c.stage;
    EXPECT_EQ(ColourAt(view, 203, 149), c.offLine) << c.stage;
    const Box box = frame.AsBox();
    EXPECT_EQ(ColourAt(view, box.left, box.top), kViewPen);
    EXPECT_EQ(ColourAt(view, box.right - 1, box.bottom - 1), kViewPen);
  }
}

}  // namespace
}  // namespace korvane
