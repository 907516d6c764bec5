// korvane-artgen FOLDER [--icons ICONFOLDER] [--web-icons WEBICONFOLDER] [--preview PNGFOLDER]:
// draws the game's pictures into FOLDER, the desktop icons into ICONFOLDER and the page's icons
// into WEBICONFOLDER.
#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "tools/artgen/art_set.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: korvane-artgen FOLDER [--icons ICONFOLDER] [--web-icons WEBICONFOLDER] "
               "[--preview PNGFOLDER]\n");
  return 2;
}

// Draws `files` into `folder` (made when missing) and reports what could not be written.
bool Wrote(const std::vector<korvane::art::ArtFile>& files, const QString& folder,
           const QString& previewFolder) {
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "korvane-artgen: cannot make folder %s\n", qPrintable(folder));
    return false;
  }
  const QStringList failed = korvane::art::WriteArt(files, folder, previewFolder);
  for (const QString& name : failed) {
    std::fprintf(stderr, "korvane-artgen: cannot write %s\n", qPrintable(name));
  }
  if (!failed.isEmpty()) return false;
  std::printf("korvane-artgen: wrote %zu pictures into %s\n", files.size(), qPrintable(folder));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Text is drawn with Qt's fonts, which need an application but no screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  QCommandLineParser parser;
  const QCommandLineOption icons("icons", "Also draw the desktop icons into the folder.", "folder");
  const QCommandLineOption webIcons("web-icons", "Also draw the page's icons into the folder.",
                                    "folder");
  const QCommandLineOption preview("preview", "Also write a PNG of every picture.", "folder");
  parser.addOptions({icons, webIcons, preview});
  parser.addPositionalArgument("folder", "Where the game's pictures go.");
  if (!parser.parse(QGuiApplication::arguments()) || parser.positionalArguments().size() != 1) {
    return Usage();
  }
  const QString previewFolder = parser.value(preview);
  if (!Wrote(korvane::art::GameArt(), parser.positionalArguments().front(), previewFolder)) {
    return 1;
  }
  if (parser.isSet(icons) &&
      !Wrote(korvane::art::DesktopIconArt(), parser.value(icons), previewFolder)) {
    return 1;
  }
  if (parser.isSet(webIcons) &&
      !Wrote(korvane::art::WebIconArt(), parser.value(webIcons), previewFolder)) {
    return 1;
  }
  return 0;
}
