// GIF output through giflib: exact palettes for pictures of few colours, median cut for the rest.
#include "tools/artgen/gif_writer.h"

#include <gif_lib.h>

#include <QFile>
#include <algorithm>
#include <map>
#include <vector>

namespace korvane::art {

namespace {

// One palette index per pixel, row by row, plus the palette those indices refer to.
struct Indexed {
  std::vector<GifByteType> pixels;
  std::vector<GifColorType> palette;
};

// Every distinct colour in ascending order gets the next index.
bool IndexExactly(const QImage& picture, Indexed& indexed) {
  // Keys are the RGB value with alpha masked off. std::map keeps them sorted, which gives the
  // ascending index order.
  std::map<QRgb, GifByteType> indexOf;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      indexOf.emplace(picture.pixel(x, y) & 0xFFFFFFu, 0);
      // Gives up at the 257th distinct colour. Nothing has been added to indexed by then.
      if (indexOf.size() > 256) return false;
    }
  }
  int next = 0;
  for (auto& [rgb, index] : indexOf) {
    index = static_cast<GifByteType>(next++);
    indexed.palette.push_back({static_cast<GifByteType>(qRed(rgb)),
                               static_cast<GifByteType>(qGreen(rgb)),
                               static_cast<GifByteType>(qBlue(rgb))});
  }
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      indexed.pixels.push_back(indexOf[picture.pixel(x, y) & 0xFFFFFFu]);
    }
  }
  return true;
}

// Splits the pixels into separate red, green and blue planes, which is the form giflib's
// GifQuantizeBuffer takes.
bool Quantize(const QImage& picture, Indexed& indexed) {
  const auto count = static_cast<size_t>(picture.width()) * static_cast<size_t>(picture.height());
  std::vector<GifByteType> red(count), green(count), blue(count);
  size_t i = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x, ++i) {
      const QRgb rgb = picture.pixel(x, y);
      red[i] = static_cast<GifByteType>(qRed(rgb));
      green[i] = static_cast<GifByteType>(qGreen(rgb));
      blue[i] = static_cast<GifByteType>(qBlue(rgb));
    }
  }
  // The palette size goes in as the 256-entry maximum, and giflib sets it to the number of colours
  // actually used. The palette is then trimmed to that number.
  int paletteSize = 256;
  indexed.pixels.resize(count);
  indexed.palette.resize(256);
  if (GifQuantizeBuffer(static_cast<unsigned>(picture.width()),
                        static_cast<unsigned>(picture.height()), &paletteSize, red.data(),
                        green.data(), blue.data(), indexed.pixels.data(),
                        indexed.palette.data()) != GIF_OK) {
    return false;
  }
  indexed.palette.resize(static_cast<size_t>(paletteSize));
  return true;
}

}  // namespace

bool WriteGif(const QImage& picture, const QString& path) {
  // Converting to RGB32 lets both indexers read pixels the same way, whatever the source format.
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  Indexed indexed;
  if (!IndexExactly(rgb, indexed)) {
    // Quantize starts from an empty Indexed.
    indexed = {};
    if (!Quantize(rgb, indexed)) return false;
  }
  // The palette's size must be a power of two; the spare entries are black.
  int bits = 1;
  while ((1 << bits) < static_cast<int>(indexed.palette.size())) ++bits;
  // For example, 5 colours give bits = 3 and 8 entries. A single colour still gets 2 entries,
  // because bits starts at 1.
  indexed.palette.resize(static_cast<size_t>(1) << bits, GifColorType{0, 0, 0});

  int error = 0;
  // Passing false means an existing file at the path is overwritten rather than refused.
  GifFileType* file = EGifOpenFileName(path.toLocal8Bit().constData(), false, &error);
  if (file == nullptr) return false;
  ColorMapObject* map =
      GifMakeMapObject(static_cast<int>(indexed.palette.size()), indexed.palette.data());
  // The steps short-circuit. The screen uses the global palette at the computed bit depth with
  // background index 0. The image covers the whole screen, is not interlaced and has no local
  // palette.
  bool ok = map != nullptr &&
            EGifPutScreenDesc(file, rgb.width(), rgb.height(), bits, 0, map) == GIF_OK &&
            EGifPutImageDesc(file, 0, 0, rgb.width(), rgb.height(), false, nullptr) == GIF_OK;
  // Each row is taken from the row-major index buffer at offset y × width.
  for (int y = 0; ok && y < rgb.height(); ++y) {
    ok = EGifPutLine(file, indexed.pixels.data() + static_cast<size_t>(y) * rgb.width(),
                     rgb.width()) == GIF_OK;
  }
  // The map is freed whether or not the writing succeeded.
  GifFreeMapObject(map);
  // Closing comes before the `&& ok` test, so the file is closed even after an earlier failure.
  ok = EGifCloseFile(file, &error) == GIF_OK && ok;
  // giflib creates the file readable by its owner only; make it an ordinary picture file.
  return ok && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                               QFile::ReadOther);
}

}  // namespace korvane::art
