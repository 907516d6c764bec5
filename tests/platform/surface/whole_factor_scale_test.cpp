// Whole-factor enlargement: every source pixel becomes an exact square, only the area asked for is
// written, and nothing outside it moves.
#include "platform/surface/whole_factor_scale.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

QImage Numbered(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 20, y * 20, (x + y) * 7));
  }
  return image;
}

TEST(WholeFactorScale, EveryPixelBecomesASquareAtEachFactor) {
  const QImage source = Numbered(5, 4);
  for (int factor : {1, 2, 3}) {
    SCOPED_TRACE(factor);
    QImage target(5 * factor, 4 * factor, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    ScaleByWholeFactor(source, source.rect(), factor, target);
    for (int y = 0; y < target.height(); ++y) {
      for (int x = 0; x < target.width(); ++x) {
        ASSERT_EQ(target.pixel(x, y), source.pixel(x / factor, y / factor)) << x << "," << y;
      }
    }
    EXPECT_EQ(target, source.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                          .convertToFormat(target.format()));
  }
}

// A part asked for (clipped to the source) is the only part written.
TEST(WholeFactorScale, WritesOnlyTheAreaAskedFor) {
  const QImage source = Numbered(6, 6);
  QImage target(12, 12, QImage::Format_RGB32);
  target.fill(Qt::black);
  ScaleByWholeFactor(source, QRect(4, 1, 5, 2), 2, target);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      const bool inside = x >= 8 && y >= 2 && y < 6;
      ASSERT_EQ(target.pixel(x, y), inside ? source.pixel(x / 2, y / 2) : qRgb(0, 0, 0))
          << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace korvane
