// korvane-icon-png: writes the picture of one size from the game's window icon as a PNG file.
#include <QImage>
#include <QImageReader>
#include <QString>
#include <cstdio>

namespace {

// The icon file's picture that is exactly size x size pixels, or a null image.
QImage PictureOfSize(const QString& iconPath, int size) {
  QImageReader reader(iconPath);
  const int count = reader.imageCount();
  for (int index = 0; index < count; ++index) {
    if (!reader.jumpToImage(index)) break;
    const QImage picture = reader.read();
    if (picture.width() == size && picture.height() == size) return picture;
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: korvane-icon-png ICON SIZE OUTPUT.png\n");
    return 2;
  }
  bool sizeIsNumber = false;
  const int size = QString::fromLocal8Bit(argv[2]).toInt(&sizeIsNumber);
  if (!sizeIsNumber || size <= 0) {
    std::fprintf(stderr, "korvane-icon-png: bad size %s\n", argv[2]);
    return 2;
  }
  const QImage picture = PictureOfSize(QString::fromLocal8Bit(argv[1]), size);
  if (picture.isNull()) {
    std::fprintf(stderr, "korvane-icon-png: %s has no %dx%d picture\n", argv[1], size, size);
    return 1;
  }
  if (!picture.convertToFormat(QImage::Format_ARGB32).save(QString::fromLocal8Bit(argv[3]), "PNG")) {
    std::fprintf(stderr, "korvane-icon-png: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
