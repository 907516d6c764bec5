// Where the game's files are: its data (pictures, sounds, songs, manual) and its options and
// settings.
#include "platform/desktop/program_folder.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <system_error>

namespace korvane {

namespace {

// The folder, created when missing (a failure shows later, when a file cannot be written there).
std::filesystem::path Prepared(const std::filesystem::path& folder) {
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

bool IsInstalledDataFolder(const std::filesystem::path& programFolder,
                           const std::filesystem::path& installedDataFromProgram) {
  // An empty path has to be refused here: joined to the program folder it names that folder
  // itself, which is always a directory, so every build folder would count as installed.
  if (installedDataFromProgram.empty()) return false;
  std::error_code error;
  return std::filesystem::is_directory(programFolder / installedDataFromProgram, error);
}

}  // namespace

std::filesystem::path ProgramFolder() {
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && executable.has_parent_path()) return executable.parent_path();
  // When the link cannot be read, the current folder is used instead; if that also fails, the
  // error overload returns an empty path.
  return std::filesystem::current_path(error);
}

bool FolderIsWritable(const std::filesystem::path& folder) {
  // QTemporaryFile puts unique characters in place of the XXXXXX, and the probe file is removed
  // when `probe` goes out of scope.
  const QString pattern = QDir(QString::fromStdString(folder.string())).filePath(".korvane-XXXXXX");
  QTemporaryFile probe(pattern);
  return probe.open();
}

std::filesystem::path UserConfigFolder() {
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (base.isEmpty()) base = QDir::home().filePath(QStringLiteral(".config"));
  return std::filesystem::path(QDir(base).filePath(QStringLiteral("Korvane")).toStdString());
}

GameFolders ChooseGameFolders(const std::filesystem::path& programFolder,
                              const std::filesystem::path& installedDataFromProgram,
                              const std::filesystem::path& userConfig) {
  if (IsInstalledDataFolder(programFolder, installedDataFromProgram)) {
    // The path is normalised, so a program folder /usr/bin joined with ../share/x gives
    // /usr/share/x.
    return {(programFolder / installedDataFromProgram).lexically_normal(), Prepared(userConfig)};
  }
  // This check comes after the installed one, so an installed game keeps its settings out of its
  // own folder even when that folder can be written.
  if (FolderIsWritable(programFolder)) return {programFolder, programFolder};
  return {programFolder, Prepared(userConfig)};
}

GameFolders ThisProgramsFolders() {
  return ChooseGameFolders(ProgramFolder(), KORVANE_INSTALLED_DATA_FROM_PROGRAM,
                           UserConfigFolder());
}

}  // namespace korvane
