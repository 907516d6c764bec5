// The icon file: a directory of entries, each a 4-bit bitmap with its palette and an all-opaque
// mask.
#include "tools/artgen/icon_writer.h"

#include <QFile>
#include <limits>

namespace korvane::art {

namespace {

// Keeps only the low 8 bits of value; higher bits are dropped.
void PutU8(QByteArray& out, int value) {
  out.append(static_cast<char>(value & 0xFF));
}
// Little-endian, low byte first, as the icon and bitmap headers store their numbers.
void PutU16(QByteArray& out, int value) {
  PutU8(out, value);
  PutU8(out, value >> 8);
}
// Two little-endian halves, low half first, so 40 is written as the hex bytes 28 00 00 00.
void PutU32(QByteArray& out, int value) {
  PutU16(out, value & 0xFFFF);
  PutU16(out, (value >> 16) & 0xFFFF);
}

// Finds the palette colour at the least squared RGB distance; the strict < keeps the lower index
// on a tie. Example: qRgb(100, 100, 100) is 3 × 28² = 2352 from grey (128, 128, 128) but 30000
// from black, so it maps to grey, index 8.
int NearestIndex(QRgb rgb) {
  const IconPalette& palette = ClassicIconPalette();
  int best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (int i = 0; i < 16; ++i) {
    const int dr = qRed(rgb) - qRed(palette[i]);
    const int dg = qGreen(rgb) - qGreen(palette[i]);
    const int db = qBlue(rgb) - qBlue(palette[i]);
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) best = i, bestDistance = distance;
  }
  return best;
}

// Bytes in one stored row, rounded up to whole 32-bit words: 16 pixels at 4 bits are 64 bits, so 8
// bytes; at 1 bit they are 16 bits, rounded up to 4 bytes.
int RowBytes(int width, int bitsPerPixel) {
  return ((width * bitsPerPixel + 31) / 32) * 4;
}

// BITMAPINFOHEADER, palette, colour rows bottom-up, then the transparency mask rows (all clear).
QByteArray IconImage(const QImage& picture) {
  const int width = picture.width();
  const int height = picture.height();
  const int colourBytes = RowBytes(width, 4) * height;
  const int maskBytes = RowBytes(width, 1) * height;
  QByteArray out;
  PutU32(out, 40);
  PutU32(out, width);
  // The height covers the colour rows and the mask rows together, so it is twice the picture's.
  PutU32(out, height * 2);
  PutU16(out, 1);
  PutU16(out, 4);
  PutU32(out, 0);
  // Byte count of the pixel data after the palette: colour rows plus mask rows.
  PutU32(out, colourBytes + maskBytes);
  PutU32(out, 0);
  PutU32(out, 0);
  // All sixteen palette entries are in use.
  PutU32(out, 16);
  PutU32(out, 0);
  // Each palette entry is stored as blue, green, red, then a zero byte.
  for (const QRgb rgb : ClassicIconPalette()) {
    PutU8(out, qBlue(rgb));
    PutU8(out, qGreen(rgb));
    PutU8(out, qRed(rgb));
    PutU8(out, 0);
  }
  // Bottom row first. Two pixels share a byte: an even x goes in the high nibble, the following
  // odd x in the low one, and padding at the row's end stays zero.
  for (int y = height - 1; y >= 0; --y) {
    QByteArray row(RowBytes(width, 4), '\0');
    for (int x = 0; x < width; ++x) {
      const int index = NearestIndex(picture.pixel(x, y));
      row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 == 0 ? index << 4 : index));
    }
    out.append(row);
  }
  // Zero mask bits leave every colour pixel shown, so the icon is fully opaque.
  out.append(QByteArray(maskBytes, '\0'));
  return out;
}

}  // namespace

const IconPalette& ClassicIconPalette() {
  static const IconPalette palette = {
      qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
      qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
      qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
      qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
  return palette;
}

// A 6-byte header (reserved 0, type 1, entry count), then one 16-byte directory entry per picture,
// then the images in the same order.
bool WriteIcon(const std::vector<QImage>& pictures, const QString& path) {
  QByteArray file;
  PutU16(file, 0);
  PutU16(file, 1);
  PutU16(file, static_cast<int>(pictures.size()));
  std::vector<QByteArray> images;
  for (const QImage& picture : pictures) images.push_back(IconImage(picture));
  // The first image starts after the header and all entries; with two pictures that is 6 + 32 =
  // 38.
  int offset = 6 + 16 * static_cast<int>(pictures.size());
  for (size_t i = 0; i < pictures.size(); ++i) {
    // A side of 256 or more is stored as 0.
    PutU8(file, pictures[i].width() >= 256 ? 0 : pictures[i].width());
    PutU8(file, pictures[i].height() >= 256 ? 0 : pictures[i].height());
    // 16 colours, a reserved byte, 1 plane, 4 bits per pixel, then the image's byte count and its
    // offset from the start of the file.
    PutU8(file, 16);
    PutU8(file, 0);
    PutU16(file, 1);
    PutU16(file, 4);
    PutU32(file, static_cast<int>(images[i].size()));
    PutU32(file, offset);
    offset += static_cast<int>(images[i].size());
  }
  for (const QByteArray& image : images) file.append(image);
  QFile out(path);
  // False when the file cannot be opened or fewer bytes were written than the buffer holds.
  return out.open(QIODevice::WriteOnly) && out.write(file) == file.size();
}

}  // namespace korvane::art
