// Where the game's files are: the program's own folder, and where its options and settings live.
#include "platform/desktop/program_folder.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <system_error>

namespace korvane {

std::filesystem::path ProgramFolder() {
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && executable.has_parent_path()) return executable.parent_path();
  return std::filesystem::current_path(error);
}

bool FolderIsWritable(const std::filesystem::path& folder) {
  const QString pattern = QDir(QString::fromStdString(folder.string())).filePath(".korvane-XXXXXX");
  QTemporaryFile probe(pattern);
  return probe.open();
}

std::filesystem::path ConfigFolder(const std::filesystem::path& programFolder) {
  if (FolderIsWritable(programFolder)) return programFolder;
  QString userFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (userFolder.isEmpty()) return programFolder;
  userFolder = QDir(userFolder).filePath("Korvane");
  QDir().mkpath(userFolder);
  return std::filesystem::path(userFolder.toStdString());
}

}  // namespace korvane
