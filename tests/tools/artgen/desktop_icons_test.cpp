// The desktop icons in packaging/icons: one PNG per size of the icon theme, the small ones the
// window icon's own pictures, and all of them what the art generator draws now; the same for the
// page's icons in web/icons.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

#include "tests/platform/surface/surface_test_support.h"
#include "tools/artgen/art_set.h"
#include "tools/artgen/desktop_icon_art.h"

namespace korvane {
namespace {

QString IconPath(int size) {
  return QString(KORVANE_DESKTOP_ICON_DIR "/korvane-%1.png").arg(size);
}

QImage Pixels(const QImage& picture) {
  return picture.convertToFormat(QImage::Format_ARGB32);
}

// Antialiased edges may round one level apart on another processor (Qt's raster engine picks its
// vector code by what the processor offers), so a channel may differ by one level; anything more
// is a changed drawing.
bool SameDrawing(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return false;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      for (const int shift : {0, 8, 16, 24}) {
        if (std::abs(int((p >> shift) & 0xff) - int((q >> shift) & 0xff)) > 1) return false;
      }
    }
  }
  return true;
}

class DesktopIcons : public testing::WithGuiApplication {};

// Software centres list only games with an icon of 64 px or more; menus use the small ones.
TEST_F(DesktopIcons, EverySizeOfTheThemeIsAPngOfThatSize) {
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    QImageReader reader(IconPath(size));
    EXPECT_EQ(reader.format(), QByteArray("png")) << size;
    EXPECT_EQ(reader.read().size(), QSize(size, size)) << size;
  }
}

// At 16 and 32 px the desktop shows the same pictures as the window's title bar.
TEST_F(DesktopIcons, SmallSizesAreTheWindowIconsOwnPictures) {
  QImageReader windowIcon(KORVANE_ASSET_DIR "/Korvane.ico");
  for (int index = 0; index < windowIcon.imageCount(); ++index) {
    ASSERT_TRUE(windowIcon.jumpToImage(index));
    const QImage picture = Pixels(windowIcon.read());
    EXPECT_TRUE(Pixels(QImage(IconPath(picture.width()))) == picture) << picture.width();
  }
  EXPECT_EQ(windowIcon.imageCount(), 2);
}

// The larger icons are a rounded tile: clear in the corners, opaque in the middle.
TEST_F(DesktopIcons, LargeSizesAreARoundedTile) {
  for (const int size : {48, 64, 128, 256}) {
    const QImage icon = Pixels(QImage(IconPath(size)));
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << size;
    EXPECT_EQ(qAlpha(icon.pixel(size - 1, size - 1)), 0) << size;
    EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255) << size;
  }
}

// The committed icons are exactly what korvane-artgen draws now (run the regenerate-art target
// after changing the icon code).
void ExpectCommittedAsDrawn(const std::vector<art::ArtFile>& files,
                            const QString& committedFolder) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  ASSERT_TRUE(art::WriteArt(files, folder.path()).isEmpty());
  for (const art::ArtFile& file : files) {
    const QImage committed(committedFolder + "/" + file.name);
    const QImage fresh(folder.filePath(file.name));
    ASSERT_FALSE(committed.isNull()) << file.name.toStdString();
    EXPECT_TRUE(SameDrawing(Pixels(committed), Pixels(fresh)))
        << file.name.toStdString() << " differs; run the regenerate-art target";
  }
}

TEST_F(DesktopIcons, CommittedIconsMatchTheGenerator) {
  ASSERT_EQ(art::DesktopIconArt().size(), art::DesktopIconSizes().size());
  ExpectCommittedAsDrawn(art::DesktopIconArt(), KORVANE_DESKTOP_ICON_DIR);
}

// An installed page needs icons of 192 and 512 px (the page's manifest names them): PNG files of
// those sizes, drawn as the large desktop icons are, and what the generator draws now.
TEST_F(DesktopIcons, PageIconsAreThoseTheManifestNames) {
  for (const int size : {192, 512}) {
    QImageReader reader(QString(KORVANE_WEB_ICON_DIR "/korvane-%1.png").arg(size));
    EXPECT_EQ(reader.format(), QByteArray("png")) << size;
    const QImage icon = Pixels(reader.read());
    EXPECT_EQ(icon.size(), QSize(size, size)) << size;
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << size;
    EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255) << size;
  }
  ExpectCommittedAsDrawn(art::WebIconArt(), KORVANE_WEB_ICON_DIR);
}

}  // namespace
}  // namespace korvane
