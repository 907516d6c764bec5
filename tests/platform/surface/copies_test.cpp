// BitBlt's three raster operations bit for bit, clipping to both surfaces, and copies within a
// surface.
#include <gtest/gtest.h>

#include "platform/surface/image_surface.h"
#include "surface_test_support.h"

namespace korvane {
namespace {

using testing::ColourAt;

// One source and one destination pixel and the colour each operation leaves.
struct OpCase {
  Colour destination;
  Colour source;
  Colour copied;
  Colour anded;
  Colour xored;
};

TEST(BitBlt, OperatesBitwiseOnTheColourAndStaysOpaque) {
  const OpCase cases[] = {
      {RGB(0x12, 0x34, 0x56), RGB(0xF0, 0x0F, 0xAA), RGB(0xF0, 0x0F, 0xAA), RGB(0x10, 0x04, 0x02),
       RGB(0xE2, 0x3B, 0xFC)},
      {RGB(255, 255, 255), RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255)},
      {RGB(40, 50, 60), RGB(255, 255, 255), RGB(255, 255, 255), RGB(40, 50, 60),
       RGB(215, 205, 195)},
      {RGB(0, 0, 0), RGB(171, 172, 173), RGB(171, 172, 173), RGB(0, 0, 0), RGB(171, 172, 173)},
  };
  for (const OpCase& c : cases) {
    const ImageSurface source(3, 2, c.source);
    const std::pair<RasterOp, Colour> ops[] = {
        {RasterOp::SrcCopy, c.copied}, {RasterOp::SrcAnd, c.anded}, {RasterOp::SrcInvert, c.xored}};
    for (const auto& [op, expected] : ops) {
      ImageSurface destination(3, 2, c.destination);
      destination.BitBlt(0, 0, 3, 2, source, 0, 0, op);
      EXPECT_EQ(ColourAt(destination, 2, 1), expected) << static_cast<int>(op);
      EXPECT_EQ(destination.Image().pixel(2, 1) >> 24, 0xFFu);
    }
  }
}

// The mask-then-image pair leaves the background where the mask is white and the image where black.
TEST(BitBlt, MaskAndImageMakeATransparentSprite) {
  ImageSurface sheet(4, 2, RGB(255, 255, 255));
  sheet.SetPen(0, 1);
  sheet.SetFill(0, FillStyle::Solid);
  sheet.Rectangle(0, 0, 1, 2);  // mask: left column black
  sheet.SetPen(RGB(90, 100, 110), 1);
  sheet.Rectangle(2, 0, 4, 2);
  sheet.SetPen(0, 1);
  sheet.Rectangle(3, 0, 4, 2);  // image: left column grey, right column black
  ImageSurface court(4, 3, RGB(7, 77, 177));
  court.BitBlt(1, 1, 2, 2, sheet, 0, 0, RasterOp::SrcAnd);
  court.BitBlt(1, 1, 2, 2, sheet, 2, 0, RasterOp::SrcInvert);
  EXPECT_EQ(ColourAt(court, 1, 1), RGB(90, 100, 110));
  EXPECT_EQ(ColourAt(court, 1, 2), RGB(90, 100, 110));
  EXPECT_EQ(ColourAt(court, 2, 1), RGB(7, 77, 177));
  EXPECT_EQ(ColourAt(court, 0, 0), RGB(7, 77, 177));
}

// A source whose pixel at (x, y) has red x and green y, to see which pixel went where.
ImageSurface NumberedSource(int width, int height) {
  ImageSurface source(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) source.Image().setPixel(x, y, PixelOf(RGB(x, y, 1)));
  }
  return source;
}

struct ClipCase {
  int x, y, width, height, sourceX, sourceY;
  int copied;          // destination pixels changed
  int probeX, probeY;  // a destination pixel that was copied
  Colour probe;        // and what it holds
};

TEST(BitBlt, ClipsToBothSurfaces) {
  const ClipCase cases[] = {
      {0, 0, 4, 3, 0, 0, 12, 3, 2, RGB(3, 2, 1)},
      {-2, -1, 4, 3, 0, 0, 4, 0, 0, RGB(2, 1, 1)},  // off the destination's top left
      {4, 3, 5, 5, 0, 0, 4, 5, 4, RGB(1, 1, 1)},    // off its bottom right (6 x 5)
      {0, 0, 4, 3, 3, 2, 1, 0, 0, RGB(3, 2, 1)},    // off the source's bottom right
      {1, 1, 3, 3, -2, -1, 2, 3, 2, RGB(0, 0, 1)},  // off the source's top left
      {0, 0, 0, 3, 0, 0, 0, 0, 0, 0},               // nothing to copy
      {7, 1, 2, 2, 0, 0, 0, 0, 0, 0},               // wholly outside
  };
  const ImageSurface source = NumberedSource(4, 3);
  for (const ClipCase& c : cases) {
    ImageSurface destination(6, 5, 0);
    destination.BitBlt(c.x, c.y, c.width, c.height, source, c.sourceX, c.sourceY,
                       RasterOp::SrcCopy);
    int changed = 0;
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 6; ++x) changed += ColourAt(destination, x, y) != 0 ? 1 : 0;
    }
    EXPECT_EQ(changed, c.copied) << c.x << "," << c.y << " from " << c.sourceX << "," << c.sourceY;
    if (c.copied > 0) {
      EXPECT_EQ(ColourAt(destination, c.probeX, c.probeY), c.probe);
    }
  }
}

// A copy within one surface reads the block as it was before the copy, in every direction.
TEST(BitBlt, OverlappingCopyWithinASurface) {
  const int shifts[][2] = {{1, 1}, {-1, -1}, {2, 0}, {0, -2}};
  for (const auto& shift : shifts) {
    ImageSurface surface = NumberedSource(8, 8);
    surface.BitBlt(2 + shift[0], 2 + shift[1], 4, 4, surface, 2, 2, RasterOp::SrcCopy);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        ASSERT_EQ(ColourAt(surface, 2 + shift[0] + x, 2 + shift[1] + y), RGB(2 + x, 2 + y, 1));
      }
    }
  }
}

}  // namespace
}  // namespace korvane
