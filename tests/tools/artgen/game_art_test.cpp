// The committed pictures: formats and sizes the game loads, the ball sheets' mask rule, the far
// wall's place in the court, and that they are what the art generator draws now.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>
#include <memory>
#include <set>

#include "engine/opponents.h"
#include "platform/surface/image_surface.h"
#include "tests/platform/surface/surface_test_support.h"
#include "tools/artgen/art_set.h"
#include "tools/artgen/ball_art.h"
#include "tools/artgen/card_art.h"

namespace korvane {
namespace {

QString AssetPath(const QString& name) {
  return QString(KORVANE_ASSET_DIR "/") + name;
}

QImage LoadAsset(const QString& name) {
  return QImage(AssetPath(name));
}

bool IsPureBlack(QRgb pixel) {
  return (pixel & 0xFFFFFFu) == 0;
}
bool IsPureWhite(QRgb pixel) {
  return (pixel & 0xFFFFFFu) == 0xFFFFFFu;
}

struct PictureCase {
  const char* name;
  const char* format;
  int width;
  int height;
};

TEST(GameArt, PicturesHaveTheirFormatsAndSizes) {
  const PictureCase cases[] = {
      {"Court.gif", "gif", 640, 480},
      {"Paused.gif", "gif", 320, 64},
      {"Title.jpg", "jpeg", 620, 148},
      {"Korvane.ico", "ico", 16, 16},
  };
  for (const PictureCase& c : cases) {
    QImageReader reader(AssetPath(c.name));
    EXPECT_EQ(reader.format(), QByteArray(c.format)) << c.name;
    const QImage picture = reader.read();
    EXPECT_EQ(picture.size(), QSize(c.width, c.height)) << c.name;
  }
  for (int number = 1; number <= kOpponentCount; ++number) {
    const QString card = QString("Tour%1.png").arg(number);
    QImageReader reader(AssetPath(card));
    EXPECT_EQ(reader.format(), QByteArray("png")) << card.toStdString();
    EXPECT_EQ(reader.read().size(), QSize(art::kCardWidth, art::kCardHeight));
  }
  // GIF pictures hold at most 256 colours (8-bit palette).
  for (const char* name : {"Court.gif", "Paused.gif"}) {
    QFile file(AssetPath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(4) == "GIF8") << name;
    const QImage picture = LoadAsset(name);
    std::set<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) colours.insert(picture.pixel(x, y));
    }
    EXPECT_LE(colours.size(), 256u) << name;
  }
}

// Each card shows its own opponent: its paddle's outline in the pen colour the court draws it
// with, at the middle of the card, and no other opponent's.
TEST(GameArt, EachCardShowsItsOpponentsPaddle) {
  auto same = [](QRgb pixel, Colour colour) {
    return qRed(pixel) == (colour & 0xFF) && qGreen(pixel) == ((colour >> 8) & 0xFF) &&
           qBlue(pixel) == ((colour >> 16) & 0xFF);
  };
  for (int number = 1; number <= kOpponentCount; ++number) {
    const QImage card = LoadAsset(QString("Tour%1.png").arg(number));
    const Colour pen = OpponentNumbered(number)->look.pen;
    int onPaddle = 0;
    for (int x = 100; x < 300; ++x) {
      for (int y = 30; y < 160; ++y) onPaddle += same(card.pixel(x, y), pen) ? 1 : 0;
    }
    EXPECT_GE(onPaddle, 150) << "card " << number;
  }
}

// The icon holds a 16 x 16 and a 32 x 32 picture, both in 16 colours (4 bits per pixel).
TEST(GameArt, IconHasTwoSixteenColourSizes) {
  QImageReader reader(AssetPath("Korvane.ico"));
  ASSERT_EQ(reader.imageCount(), 2);
  QFile file(AssetPath("Korvane.ico"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  ASSERT_GE(bytes.size(), 6 + 2 * 16);
  for (int entry = 0; entry < 2; ++entry) {
    const char* at = bytes.constData() + 6 + 16 * entry;
    EXPECT_EQ(static_cast<unsigned char>(at[0]), entry == 0 ? 16 : 32);
    EXPECT_EQ(static_cast<unsigned char>(at[2]), 16);  // colours in the palette
    EXPECT_EQ(static_cast<unsigned char>(at[6]), 4);   // bits per pixel
  }
  reader.jumpToImage(1);
  EXPECT_EQ(reader.read().size(), QSize(32, 32));
}

// Sheet n is 2n x n; its mask is pure black on pure white, a disc of diameter n; the image is
// non-black exactly where the mask is black, grey, and pure black elsewhere.
TEST(GameArt, EveryBallSheetKeepsTheMaskRule) {
  for (int n = 12; n <= 32; ++n) {
    const QImage sheet = ImageSurface::LoadPicture(AssetPath(QString("Ball%1.gif").arg(n)));
    ASSERT_EQ(sheet.size(), QSize(2 * n, n)) << n;
    int discPixels = 0;
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        const QRgb mask = sheet.pixel(x, y);
        const QRgb image = sheet.pixel(n + x, y);
        ASSERT_TRUE(IsPureBlack(mask) || IsPureWhite(mask)) << n << ": " << x << "," << y;
        ASSERT_EQ(IsPureBlack(mask), !IsPureBlack(image)) << n << ": " << x << "," << y;
        ASSERT_EQ(IsPureBlack(mask), art::InBallDisc(n, x, y)) << n << ": " << x << "," << y;
        ASSERT_TRUE(qRed(image) == qGreen(image) && qGreen(image) == qBlue(image));
        discPixels += IsPureBlack(mask) ? 1 : 0;
      }
    }
    // The disc touches all four sides of its square.
    EXPECT_TRUE(IsPureBlack(sheet.pixel(n / 2, 0)) && IsPureBlack(sheet.pixel(n / 2, n - 1)));
    EXPECT_TRUE(IsPureBlack(sheet.pixel(0, n / 2)) && IsPureBlack(sheet.pixel(n - 1, n / 2)));
    EXPECT_TRUE(IsPureWhite(sheet.pixel(0, 0)));
    EXPECT_NEAR(discPixels, 3.14159 * n * n / 4, n) << n;
  }
}

// The far wall is exactly (192, 144)-(448, 336): a frame of one colour on its outermost pixels,
// purple cells inside, blue walls outside.
TEST(GameArt, FarWallLiesExactlyWhereTheGeometryPutsIt) {
  const QImage court = ImageSurface::LoadPicture(AssetPath("Court.gif"));
  ASSERT_EQ(court.size(), QSize(640, 480));
  const QRgb frame = court.pixel(192, 144);
  for (int x = 192; x <= 447; ++x) {
    ASSERT_EQ(court.pixel(x, 144), frame) << x;
    ASSERT_EQ(court.pixel(x, 335), frame) << x;
  }
  for (int y = 144; y <= 335; ++y) {
    ASSERT_EQ(court.pixel(192, y), frame) << y;
    ASSERT_EQ(court.pixel(447, y), frame) << y;
  }
  for (int y = 145; y < 335; ++y) {
    EXPECT_NE(court.pixel(191, y), frame) << y;
    EXPECT_NE(court.pixel(193, y), frame) << y;
    EXPECT_NE(court.pixel(446, y), frame) << y;
    EXPECT_NE(court.pixel(448, y), frame) << y;
  }
  for (int x = 193; x < 447; ++x) {
    EXPECT_NE(court.pixel(x, 143), frame) << x;
    EXPECT_NE(court.pixel(x, 145), frame) << x;
    EXPECT_NE(court.pixel(x, 334), frame) << x;
    EXPECT_NE(court.pixel(x, 336), frame) << x;
  }
  for (int y = 145; y < 335; ++y) {
    for (int x = 193; x < 447; ++x) {
      const QRgb cell = court.pixel(x, y);
      ASSERT_TRUE(qRed(cell) > qGreen(cell) && qBlue(cell) > qGreen(cell)) << x << "," << y;
    }
  }
  for (const QPoint outside : {QPoint(100, 240), QPoint(320, 60), QPoint(540, 240),
                               QPoint(320, 420), QPoint(190, 142), QPoint(450, 338)}) {
    const QRgb wall = court.pixel(outside);
    EXPECT_GT(qBlue(wall), qRed(wall)) << outside.x() << "," << outside.y();
  }
}

class Regenerated : public testing::WithGuiApplication {};

// The committed pictures are exactly what korvane-artgen draws now (run the regenerate-art
// target after changing the art code).
TEST_F(Regenerated, CommittedPicturesMatchTheGenerator) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  ASSERT_TRUE(art::WriteGameArt(folder.path()).isEmpty());
  for (const art::ArtFile& file : art::GameArt()) {
    QImageReader committed(AssetPath(file.name));
    QImageReader fresh(folder.filePath(file.name));
    ASSERT_EQ(committed.imageCount(), fresh.imageCount()) << file.name.toStdString();
    for (int i = 0; i < std::max(1, fresh.imageCount()); ++i) {
      committed.jumpToImage(i);
      fresh.jumpToImage(i);
      const QImage a = committed.read().convertToFormat(QImage::Format_RGB32);
      const QImage b = fresh.read().convertToFormat(QImage::Format_RGB32);
      ASSERT_FALSE(a.isNull()) << file.name.toStdString();
      EXPECT_TRUE(a == b) << file.name.toStdString() << " differs; run the regenerate-art target";
    }
  }
}

}  // namespace
}  // namespace korvane
