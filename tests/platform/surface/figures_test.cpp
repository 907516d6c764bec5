// Rectangle and Ellipse on small surfaces: coverage, pen widths, ordering, empty boxes, hatches.
#include <gtest/gtest.h>

#include <QPainter>

#include "platform/surface/hatch_patterns.h"
#include "platform/surface/image_surface.h"
#include "surface_test_support.h"

namespace korvane {
namespace {

using testing::AsText;
using testing::ColourAt;
using testing::Rows;

constexpr Colour kBack = RGB(10, 20, 30);
constexpr Colour kPen = RGB(255, 255, 0);
constexpr Colour kFill = RGB(0, 0, 200);
const std::map<Colour, char> kLegend = {{kBack, '.'}, {kPen, '#'}, {kFill, 'o'}};

ImageSurface SurfaceWithPen(int width, int height, int penWidth, FillStyle style) {
  ImageSurface surface(width, height, kBack);
  surface.SetPen(kPen, penWidth);
  surface.SetFill(kFill, style);
  return surface;
}

// With a 1-pixel pen a box covers columns left..right-1 and rows top..bottom-1, in either order.
TEST(Rectangle, OnePixelPenCoversLeftToRightMinusOne) {
  const Box boxes[] = {{2, 1, 7, 5}, {7, 5, 2, 1}, {7, 1, 2, 5}, {2, 5, 7, 1}};
  const std::string expected = Rows({
      "..........",
      "..#####...",
      "..#ooo#...",
      "..#ooo#...",
      "..#####...",
      "..........",
  });
  for (const Box& box : boxes) {
    ImageSurface surface = SurfaceWithPen(10, 6, 1, FillStyle::Solid);
    surface.Rectangle(box.left, box.top, box.right, box.bottom);
    EXPECT_EQ(AsText(surface.Image(), kLegend), expected)
        << box.left << "," << box.top << "," << box.right << "," << box.bottom;
  }
}

// A 2-pixel pen adds a ring outside the 1-pixel outline; the inside stays the same.
TEST(Rectangle, TwoPixelPenGrowsOutwards) {
  ImageSurface surface = SurfaceWithPen(10, 7, 2, FillStyle::Solid);
  surface.Rectangle(2, 2, 7, 5);
  EXPECT_EQ(AsText(surface.Image(), kLegend), Rows({
                                                  "..........",
                                                  ".#######..",
                                                  ".#######..",
                                                  ".##ooo##..",
                                                  ".#######..",
                                                  ".#######..",
                                                  "..........",
                                              }));
}

// Boxes one pixel thin are all outline; boxes with no width or height draw nothing with either pen.
TEST(Rectangle, ThinAndEmptyBoxes) {
  struct Case {
    Box box;
    int penWidth;
    int covered;
  };
  const Case cases[] = {
      {{3, 2, 4, 6}, 1, 4}, {{2, 3, 7, 4}, 1, 5}, {{3, 3, 3, 7}, 1, 0}, {{2, 4, 8, 4}, 1, 0},
      {{2, 4, 8, 4}, 2, 0}, {{5, 5, 5, 5}, 2, 0}, {{3, 2, 4, 3}, 2, 9},
  };
  for (const Case& c : cases) {
    ImageSurface surface = SurfaceWithPen(10, 10, c.penWidth, FillStyle::Solid);
    surface.Rectangle(c.box.left, c.box.top, c.box.right, c.box.bottom);
    const std::string text = AsText(surface.Image(), kLegend);
    EXPECT_EQ(std::count(text.begin(), text.end(), '#'), c.covered)
        << c.box.left << "," << c.box.top << "," << c.box.right << "," << c.box.bottom;
    EXPECT_EQ(std::count(text.begin(), text.end(), 'o'), 0);
  }
}

// The 1-pixel rectangle covers what Qt's aliased drawRect(l, t, r-l-1, b-t-1) covers.
TEST(Rectangle, MatchesQtCoverageForOnePixelPen) {
  const Box boxes[] = {{1, 1, 30, 20}, {0, 0, 2, 2}, {5, 3, 6, 19}, {3, 7, 5, 9}, {20, 10, 31, 21}};
  for (const Box& box : boxes) {
    ImageSurface surface = SurfaceWithPen(32, 22, 1, FillStyle::Solid);
    surface.Rectangle(box.left, box.top, box.right, box.bottom);
    QImage reference(32, 22, QImage::Format_RGB32);
    reference.fill(PixelOf(kBack));
    {
      QPainter painter(&reference);
      painter.setPen(QPen(QColor::fromRgb(PixelOf(kPen)), 1));
      painter.setBrush(QColor::fromRgb(PixelOf(kFill)));
      painter.drawRect(
          QRect(box.left, box.top, box.right - box.left - 1, box.bottom - box.top - 1));
    }
    EXPECT_EQ(AsText(surface.Image(), kLegend), AsText(reference, kLegend)) << box.left;
  }
}

// Each hatch matches Qt's pattern brush: lines in the fill colour anchored to the surface's
// origin, the picture under the gaps left as it was.
TEST(Fill, HatchesAreAnchoredToTheOriginAndLeaveGaps) {
  const std::pair<FillStyle, Qt::BrushStyle> styles[] = {
      {FillStyle::Horizontal, Qt::HorPattern},
      {FillStyle::Vertical, Qt::VerPattern},
      {FillStyle::UpwardDiagonal, Qt::BDiagPattern},
      {FillStyle::DownwardDiagonal, Qt::FDiagPattern},
      {FillStyle::Cross, Qt::CrossPattern},
      {FillStyle::DiagonalCross, Qt::DiagCrossPattern},
  };
  for (const auto& [style, qtStyle] : styles) {
    ImageSurface surface = SurfaceWithPen(24, 20, 1, style);
    surface.Rectangle(3, 2, 22, 19);
    QImage reference(24, 20, QImage::Format_RGB32);
    reference.fill(PixelOf(kBack));
    {
      QPainter painter(&reference);
      painter.setPen(QPen(QColor::fromRgb(PixelOf(kPen)), 1));
      painter.setBrush(QBrush(QColor::fromRgb(PixelOf(kFill)), qtStyle));
      painter.drawRect(QRect(3, 2, 18, 16));
    }
    EXPECT_EQ(AsText(surface.Image(), kLegend), AsText(reference, kLegend))
        << static_cast<int>(style);
    // Inside the outline, fill exactly on the pattern's bits.
    const HatchPattern& pattern = *HatchOf(style);
    for (int y = 3; y < 18; ++y) {
      for (int x = 4; x < 21; ++x) {
        const bool line = ((pattern[y & 7] >> (x & 7)) & 1) != 0;
        ASSERT_EQ(ColourAt(surface, x, y), line ? kFill : kBack) << x << "," << y;
      }
    }
  }
}

// The upward diagonal runs from lower left to upper right.
TEST(Fill, UpwardDiagonalRisesToTheRight) {
  ImageSurface surface = SurfaceWithPen(10, 10, 1, FillStyle::UpwardDiagonal);
  surface.Rectangle(-1, -1, 11, 11);
  EXPECT_EQ(ColourAt(surface, 7, 0), kFill);
  EXPECT_EQ(ColourAt(surface, 6, 1), kFill);
  EXPECT_EQ(ColourAt(surface, 1, 6), kFill);
  EXPECT_EQ(ColourAt(surface, 2, 2), kBack);
}

// The transparent style draws the outline only.
TEST(Fill, TransparentLeavesTheInside) {
  ImageSurface surface = SurfaceWithPen(6, 5, 1, FillStyle::Transparent);
  surface.Rectangle(0, 0, 6, 5);
  EXPECT_EQ(AsText(surface.Image(), kLegend),
            Rows({"######", "#....#", "#....#", "#....#", "######"}));
}

// The lamp's ellipse touches every side of its box (columns l..r-1, rows t..b-1), is symmetric
// about both axes, and is one solid piece: outline around, fill inside.
TEST(Ellipse, TouchesEverySideOfItsBoxAndIsSymmetric) {
  const Box boxes[] = {{2, 2, 37, 17}, {1, 1, 16, 16}, {3, 4, 11, 9}, {1, 1, 21, 41},
                       {5, 5, 8, 8},   {4, 4, 6, 11},  {2, 3, 3, 4},  {0, 0, 36, 16}};
  for (const Box& box : boxes) {
    ImageSurface surface = SurfaceWithPen(40, 44, 1, FillStyle::Solid);
    surface.Ellipse(box.left, box.top, box.right, box.bottom);
    const QImage& image = surface.Image();
    int minX = 99, maxX = -1, minY = 99, maxY = -1;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (ColourAt(image, x, y) == kBack) continue;
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
        const int mirrorX = box.left + box.right - 1 - x;
        const int mirrorY = box.top + box.bottom - 1 - y;
        EXPECT_EQ(ColourAt(image, mirrorX, y), ColourAt(image, x, y)) << x << "," << y;
        EXPECT_EQ(ColourAt(image, x, mirrorY), ColourAt(image, x, y)) << x << "," << y;
        // Every fill pixel has all four neighbours on the figure.
        if (ColourAt(image, x, y) == kFill) {
          EXPECT_NE(ColourAt(image, x - 1, y), kBack);
          EXPECT_NE(ColourAt(image, x + 1, y), kBack);
          EXPECT_NE(ColourAt(image, x, y - 1), kBack);
          EXPECT_NE(ColourAt(image, x, y + 1), kBack);
        }
      }
    }
    EXPECT_EQ((Box{minX, minY, maxX + 1, maxY + 1}), box);
  }
}

// The player's boost lamp, 35 x 15: rows whose pixel centres lie inside the ellipse.
TEST(Ellipse, LampShape) {
  ImageSurface surface = SurfaceWithPen(37, 17, 1, FillStyle::Solid);
  surface.Ellipse(1, 1, 36, 16);
  EXPECT_EQ(AsText(surface.Image(), kLegend), Rows({
                                                  ".....................................",
                                                  "............#############............",
                                                  "........####ooooooooooooo####........",
                                                  ".....###ooooooooooooooooooooo###.....",
                                                  "....#ooooooooooooooooooooooooooo#....",
                                                  "..##ooooooooooooooooooooooooooooo##..",
                                                  "..#ooooooooooooooooooooooooooooooo#..",
                                                  ".#ooooooooooooooooooooooooooooooooo#.",
                                                  ".#ooooooooooooooooooooooooooooooooo#.",
                                                  ".#ooooooooooooooooooooooooooooooooo#.",
                                                  "..#ooooooooooooooooooooooooooooooo#..",
                                                  "..##ooooooooooooooooooooooooooooo##..",
                                                  "....#ooooooooooooooooooooooooooo#....",
                                                  ".....###ooooooooooooooooooooo###.....",
                                                  "........####ooooooooooooo####........",
                                                  "............#############............",
                                                  ".....................................",
                                              }));
}

// A small ellipse drawn upside down is the ordered one; an empty box draws nothing.
TEST(Ellipse, OrdersItsBoxAndSkipsEmptyOnes) {
  ImageSurface ordered = SurfaceWithPen(8, 6, 1, FillStyle::Solid);
  ordered.Ellipse(1, 1, 7, 5);
  ImageSurface reversed = SurfaceWithPen(8, 6, 1, FillStyle::Solid);
  reversed.Ellipse(7, 5, 1, 1);
  EXPECT_EQ(AsText(reversed.Image(), kLegend), AsText(ordered.Image(), kLegend));
  EXPECT_EQ(AsText(ordered.Image(), kLegend), Rows({
                                                  "........",
                                                  "..####..",
                                                  ".#oooo#.",
                                                  ".#oooo#.",
                                                  "..####..",
                                                  "........",
                                              }));
  ImageSurface empty = SurfaceWithPen(8, 6, 2, FillStyle::Solid);
  empty.Ellipse(1, 3, 7, 3);
  EXPECT_EQ(AsText(empty.Image(), kLegend).find_first_not_of(".\n"), std::string::npos);
}

// Figures that reach past the edges are clipped, not wrapped.
TEST(Figures, ClippedAtTheSurfaceEdges) {
  ImageSurface surface = SurfaceWithPen(6, 4, 1, FillStyle::Solid);
  surface.Rectangle(-3, -2, 3, 2);
  surface.Ellipse(4, 2, 40, 30);
  EXPECT_EQ(AsText(surface.Image(), kLegend), Rows({"oo#...", "###...", "......", "......"}));
}

}  // namespace
}  // namespace korvane
