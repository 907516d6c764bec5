// korvane-artgen FOLDER [--preview PNGFOLDER]: draws the game's pictures and writes them into
// FOLDER.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

#include "tools/artgen/art_set.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: korvane-artgen FOLDER [--preview PNGFOLDER]\n");
  return 2;
}

// PNG copies of every picture (each icon size apart), for looking at the art.
bool WritePreviews(const QString& folder) {
  bool ok = QDir().mkpath(folder);
  for (const korvane::art::ArtFile& file : korvane::art::GameArt()) {
    const std::vector<QImage> pictures = korvane::art::DrawArt(file);
    for (const QImage& picture : pictures) {
      const QString name = QString("%1-%2x%3.png")
                               .arg(QFileInfo(file.name).completeBaseName())
                               .arg(picture.width())
                               .arg(picture.height());
      ok = picture.save(QDir(folder).filePath(name)) && ok;
    }
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // Text is drawn with Qt's fonts, which need an application but no screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const QStringList arguments = QGuiApplication::arguments();
  if (arguments.size() != 2 && !(arguments.size() == 4 && arguments[2] == "--preview")) {
    return Usage();
  }
  const QString folder = arguments[1];
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "korvane-artgen: cannot make folder %s\n", qPrintable(folder));
    return 1;
  }
  const QStringList failed = korvane::art::WriteGameArt(folder);
  for (const QString& name : failed) {
    std::fprintf(stderr, "korvane-artgen: cannot write %s\n", qPrintable(name));
  }
  if (arguments.size() == 4 && !WritePreviews(arguments[3])) {
    std::fprintf(stderr, "korvane-artgen: cannot write the previews\n");
    return 1;
  }
  std::printf(
      "korvane-artgen: wrote %lld pictures into %s\n",
      static_cast<long long>(korvane::art::GameArt().size() - static_cast<size_t>(failed.size())),
      qPrintable(folder));
  return failed.isEmpty() ? 0 : 1;
}
