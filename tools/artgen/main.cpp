// korvane-artgen FOLDER [--preview PNGFOLDER]: draws the game's pictures and writes them into
// FOLDER.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "tools/artgen/art_set.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: korvane-artgen FOLDER [--preview PNGFOLDER]\n");
  return 2;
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
  const QString previewFolder = arguments.size() == 4 ? arguments[3] : QString();
  const QStringList failed = korvane::art::WriteGameArt(folder, previewFolder);
  for (const QString& name : failed) {
    std::fprintf(stderr, "korvane-artgen: cannot write %s\n", qPrintable(name));
  }
  if (!failed.isEmpty()) return 1;
  std::printf("korvane-artgen: wrote %zu pictures into %s\n", korvane::art::GameArt().size(),
              qPrintable(folder));
  return 0;
}
