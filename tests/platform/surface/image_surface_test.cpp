// The surface's background: clearing to the picture or colour, taking another's picture, loading
// files.
#include "platform/surface/image_surface.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "surface_test_support.h"

namespace korvane {
namespace {

using testing::ColourAt;

QImage Picture(int width, int height, Colour colour) {
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(PixelOf(colour));
  return picture;
}

TEST(Colour, IsRedPlus256GreenPlus65536Blue) {
  EXPECT_EQ(RGB(255, 0, 0), 255);
  EXPECT_EQ(RGB(0, 255, 0), 65280);
  EXPECT_EQ(RGB(255, 255, 255), 16777215);
  EXPECT_EQ(PixelOf(RGB(1, 2, 3)), 0xFF010203u);
  EXPECT_EQ(ColourOf(0xFF010203u), RGB(1, 2, 3));
}

// Clearing removes every drawing and shows the background picture again.
TEST(ClearToBackground, ShowsThePictureAgain) {
  ImageSurface surface(Picture(5, 4, RGB(30, 60, 90)));
  EXPECT_EQ(ColourAt(surface, 4, 3), RGB(30, 60, 90));
  surface.SetPen(RGB(255, 255, 255), 2);
  surface.SetFill(RGB(255, 0, 0), FillStyle::Solid);
  surface.Rectangle(0, 0, 5, 4);
  surface.ClearToBackground();
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) ASSERT_EQ(ColourAt(surface, x, y), RGB(30, 60, 90));
  }
}

// A picture smaller than the surface sits at the top left over the background colour.
TEST(ClearToBackground, SmallerPictureOverTheBackgroundColour) {
  ImageSurface surface(4, 3, RGB(1, 1, 1));
  surface.SetBackgroundPicture(Picture(2, 2, RGB(9, 9, 9)));
  surface.Image().setPixel(3, 2, PixelOf(RGB(200, 0, 0)));
  surface.ClearToBackground();
  EXPECT_EQ(ColourAt(surface, 1, 1), RGB(9, 9, 9));
  EXPECT_EQ(ColourAt(surface, 2, 1), RGB(1, 1, 1));
  EXPECT_EQ(ColourAt(surface, 3, 2), RGB(1, 1, 1));
}

// Setting the background from another surface takes its picture, not what was drawn on it; an
// empty one removes the picture, and the next clear shows the background colour.
TEST(SetBackgroundFrom, TakesThePictureNotTheDrawing) {
  ImageSurface source(Picture(3, 3, RGB(0, 90, 0)));
  source.SetPen(RGB(255, 0, 0), 1);
  source.SetFill(RGB(255, 0, 0), FillStyle::Solid);
  source.Rectangle(0, 0, 3, 3);
  ImageSurface view(3, 3, 0);
  view.SetBackgroundFrom(source);
  view.ClearToBackground();
  EXPECT_EQ(ColourAt(view, 1, 1), RGB(0, 90, 0));
  const ImageSurface empty(3, 3, 0);
  view.SetBackgroundFrom(empty);
  EXPECT_TRUE(view.BackgroundPicture().isNull());
  view.ClearToBackground();
  EXPECT_EQ(ColourAt(view, 1, 1), 0);
}

TEST(LoadPicture, ReadsAPalettePictureAs32BitAndGivesNullForMissingFiles) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath("p.png");
  ASSERT_TRUE(
      Picture(6, 2, RGB(255, 255, 255)).convertToFormat(QImage::Format_Indexed8).save(path));
  const QImage loaded = ImageSurface::LoadPicture(path);
  EXPECT_EQ(loaded.format(), QImage::Format_RGB32);
  EXPECT_EQ(loaded.size(), QSize(6, 2));
  EXPECT_EQ(ColourOf(loaded.pixel(5, 1)), RGB(255, 255, 255));
  EXPECT_TRUE(ImageSurface::LoadPicture(folder.filePath("missing.png")).isNull());
}

}  // namespace
}  // namespace korvane
