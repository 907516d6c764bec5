// The list of the game's pictures and the loop that draws and writes them.
#include "tools/artgen/art_set.h"

#include <QDir>
#include <QFileInfo>

#include "engine/court_rendering.h"
#include "engine/opponents.h"
#include "tools/artgen/ball_art.h"
#include "tools/artgen/banner_art.h"
#include "tools/artgen/card_art.h"
#include "tools/artgen/court_art.h"
#include "tools/artgen/desktop_icon_art.h"
#include "tools/artgen/gif_writer.h"
#include "tools/artgen/icon_art.h"
#include "tools/artgen/icon_writer.h"

namespace korvane::art {

namespace {

// Wraps a drawing function that makes one picture so that every ArtFile has the same
// vector-returning draw. WriteArt and WritePreviews can then treat single pictures and the icon's
// several sizes alike. The drawing runs only when the returned function is called, not when the
// list is built.
std::function<std::vector<QImage>()> OnePicture(std::function<QImage()> draw) {
  return [draw = std::move(draw)] { return std::vector<QImage>{draw()}; };
}

// Picks the writer by format. GIF, JPEG and PNG use only the first picture, so the vector must
// hold at least one. Only the icon writer receives every size.
bool WritePicture(const ArtFile& file, const std::vector<QImage>& pictures, const QString& path) {
  switch (file.format) {
    case ArtFormat::Gif:
      return WriteGif(pictures.front(), path);
    case ArtFormat::Jpeg:
      // Quality 92 on Qt's 0..100 JPEG scale.
      return pictures.front().save(path, "JPG", 92);
    case ArtFormat::Icon:
      return WriteIcon(pictures, path);
    case ArtFormat::Png:
      return pictures.front().save(path, "PNG");
  }
  // Reached only when the format holds a value outside the four enumerators, and then reports
  // failure.
  return false;
}

// Writes one PNG per picture, named after the file's base name and the picture's size. For
// example, Korvane.ico with its 16 and 32 px pictures gives Korvane-16x16.png and
// Korvane-32x32.png. Two pictures of the same size would share one name.
QStringList WritePreviews(const ArtFile& file, const std::vector<QImage>& pictures,
                          const QString& folder) {
  QStringList failed;
  for (const QImage& picture : pictures) {
    const QString name = QString("%1-%2x%3.png")
                             .arg(QFileInfo(file.name).completeBaseName())
                             .arg(picture.width())
                             .arg(picture.height());
    if (!picture.save(QDir(folder).filePath(name))) failed << name;
  }
  return failed;
}

}  // namespace

// The order of this list is the order in which WriteArt draws and writes. Each lambda captures its
// loop number by value, because the drawing happens later.
std::vector<ArtFile> GameArt() {
  std::vector<ArtFile> files;
  files.push_back({"Court.gif", ArtFormat::Gif, OnePicture(DrawCourtPicture)});
  for (int n = kSmallestBallSheet; n <= kLargestBallSheet; ++n) {
    files.push_back({QString("Ball%1.gif").arg(n), ArtFormat::Gif,
                     OnePicture([n] { return DrawBallSheet(n); })});
  }
  files.push_back({"Paused.gif", ArtFormat::Gif, OnePicture(DrawPausedBanner)});
  files.push_back({"Title.jpg", ArtFormat::Jpeg, OnePicture(DrawTitleBanner)});
  // Two sizes make a two-picture vector. WriteIcon gets both, and previews produce one PNG for
  // each.
  files.push_back({"Korvane.ico", ArtFormat::Icon, [] {
                     return std::vector<QImage>{DrawWindowIcon(16), DrawWindowIcon(32)};
                   }});
  for (int number = 1; number <= kOpponentCount; ++number) {
    files.push_back({QString("Tour%1.png").arg(number), ArtFormat::Png,
                     OnePicture([number] { return DrawTourCard(number); })});
  }
  return files;
}

std::vector<ArtFile> DesktopIconArt() {
  std::vector<ArtFile> files;
  for (const int size : DesktopIconSizes()) {
    files.push_back({QString("korvane-%1.png").arg(size), ArtFormat::Png,
                     OnePicture([size] { return DrawDesktopIcon(size); })});
  }
  return files;
}

std::vector<ArtFile> WebIconArt() {
  std::vector<ArtFile> files;
  for (const int size : {192, 512}) {
    files.push_back({QString("korvane-%1.png").arg(size), ArtFormat::Png,
                     OnePicture([size] { return DrawDesktopIcon(size); })});
  }
  return files;
}

QStringList WriteArt(const std::vector<ArtFile>& files, const QString& folder,
                     const QString& previewFolder) {
  QStringList failed;
  const QDir dir(folder);
  // mkpath also creates any missing parent folders. An empty previewFolder turns previews off
  // without counting as a failure. A folder that cannot be made is reported once, and the main
  // files are still written.
  const bool previews = !previewFolder.isEmpty() && QDir().mkpath(previewFolder);
  if (!previewFolder.isEmpty() && !previews) failed << previewFolder;
  for (const ArtFile& file : files) {
    // Each file is drawn once, and the same pictures feed both its own writer and its previews.
    const std::vector<QImage> pictures = file.draw();
    if (!WritePicture(file, pictures, dir.filePath(file.name))) failed << file.name;
    // Preview failures are listed by file name, not by full path.
    if (previews) failed << WritePreviews(file, pictures, previewFolder);
  }
  return failed;
}

QStringList WriteGameArt(const QString& folder, const QString& previewFolder) {
  return WriteArt(GameArt(), folder, previewFolder);
}

}  // namespace korvane::art
