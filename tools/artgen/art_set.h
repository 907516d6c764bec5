// The game's whole set of pictures: their file names, and drawing and writing them all into a
// folder.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace korvane::art {

enum class ArtFormat { Gif, Jpeg, Icon };

// One picture file of the game: its name in the game folder, its format and how to draw it (the
// icon file holds one picture per size, one for each of `iconSizes`).
struct ArtFile {
  QString name;
  ArtFormat format;
  std::function<QImage()> draw;
  std::vector<int> iconSizes;
};

// Court.gif, Ball12.gif .. Ball32.gif, Paused.gif, Title.jpg and Korvane.ico.
std::vector<ArtFile> GameArt();

// The pictures of one file (one, or one per icon size).
std::vector<QImage> DrawArt(const ArtFile& file);

// Draws and writes every picture into `folder` (which must exist); returns the names of the files
// that could not be written.
QStringList WriteGameArt(const QString& folder);

}  // namespace korvane::art
