// The game's whole set of pictures: their file names, and drawing and writing them all into a
// folder.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace korvane::art {

enum class ArtFormat { Gif, Jpeg, Icon, Png };

// One picture file of the game: its name in the game folder, its format and how to draw its
// pictures (one, or one per size for the icon).
struct ArtFile {
  QString name;
  ArtFormat format;
  std::function<std::vector<QImage>()> draw;
};

// Court.gif, Ball12.gif .. Ball32.gif, Paused.gif, Title.jpg, Korvane.ico and the tour's cards
// Tour1.png .. Tour10.png.
std::vector<ArtFile> GameArt();

// The desktop icon at each size of the icon theme: korvane-16.png .. korvane-256.png.
std::vector<ArtFile> DesktopIconArt();

// The page's icons, which an installed page shows: korvane-192.png and korvane-512.png.
std::vector<ArtFile> WebIconArt();

// Draws and writes every picture of `files` into `folder` (which must exist), and, when
// `previewFolder` is given, a PNG copy of each picture there too (each icon size apart), for
// looking at the art. Returns the names of the files that could not be written.
QStringList WriteArt(const std::vector<ArtFile>& files, const QString& folder,
                     const QString& previewFolder = {});

// WriteArt of the game's own pictures.
QStringList WriteGameArt(const QString& folder, const QString& previewFolder = {});

}  // namespace korvane::art
