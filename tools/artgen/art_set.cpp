// The list of the game's pictures and the loop that draws and writes them.
#include "tools/artgen/art_set.h"

#include <QDir>

#include "engine/court_rendering.h"
#include "tools/artgen/ball_art.h"
#include "tools/artgen/banner_art.h"
#include "tools/artgen/court_art.h"
#include "tools/artgen/gif_writer.h"
#include "tools/artgen/icon_art.h"
#include "tools/artgen/icon_writer.h"

namespace korvane::art {

std::vector<ArtFile> GameArt() {
  std::vector<ArtFile> files;
  files.push_back({"Court.gif", ArtFormat::Gif, DrawCourtPicture, {}});
  for (int n = kSmallestBallSheet; n <= kLargestBallSheet; ++n) {
    files.push_back(
        {QString("Ball%1.gif").arg(n), ArtFormat::Gif, [n] { return DrawBallSheet(n); }, {}});
  }
  files.push_back({"Paused.gif", ArtFormat::Gif, DrawPausedBanner, {}});
  files.push_back({"Title.jpg", ArtFormat::Jpeg, DrawTitleBanner, {}});
  files.push_back({"Korvane.ico", ArtFormat::Icon, nullptr, {16, 32}});
  return files;
}

std::vector<QImage> DrawArt(const ArtFile& file) {
  if (file.format != ArtFormat::Icon) return {file.draw()};
  std::vector<QImage> pictures;
  for (const int size : file.iconSizes) pictures.push_back(DrawWindowIcon(size));
  return pictures;
}

QStringList WriteGameArt(const QString& folder) {
  QStringList failed;
  const QDir dir(folder);
  for (const ArtFile& file : GameArt()) {
    const QString path = dir.filePath(file.name);
    const std::vector<QImage> pictures = DrawArt(file);
    bool written = false;
    switch (file.format) {
      case ArtFormat::Gif:
        written = WriteGif(pictures.front(), path);
        break;
      case ArtFormat::Jpeg:
        written = pictures.front().save(path, "JPG", 92);
        break;
      case ArtFormat::Icon:
        written = WriteIcon(pictures, path);
        break;
    }
    if (!written) failed << file.name;
  }
  return failed;
}

}  // namespace korvane::art
