// The DejaVu fonts the pictures are lettered with, loaded from their files.
#include "tools/artgen/art_fonts.h"

#include <QFontDatabase>

namespace korvane::art {

namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

}  // namespace

QFont BoldDejaVu(const QString& family, const QString& fileName, bool italic) {
  QFontDatabase::addApplicationFont(QString(kFontFolder) + fileName);
  QFont font(family);
  font.setBold(true);
  font.setItalic(italic);
  font.setPixelSize(100);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

}  // namespace korvane::art
