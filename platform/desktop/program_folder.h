// Where the game's files are: its data (pictures, sounds, songs, manual) and its options and
// settings.
#pragma once

#include <filesystem>

namespace korvane {

// The two folders a run of the game uses.
struct GameFolders {
  std::filesystem::path data;    // pictures, wave files, Music/ and Korvane.txt
  std::filesystem::path config;  // Korvane.cfg and Game.cfg
};

// The folder of the running executable (via /proc/self/exe); the current folder if that fails.
std::filesystem::path ProgramFolder();

// Whether a file can be created in the folder (tried for real, then removed).
bool FolderIsWritable(const std::filesystem::path& folder);

// The user's own folder for the game's options and settings: Korvane/ in the configuration folder
// ($XDG_CONFIG_HOME, else ~/.config). Not created here.
std::filesystem::path UserConfigFolder();

// The folders of a game whose executable is in `programFolder`. When `programFolder` joined with
// `installedDataFromProgram` is a folder, the game is installed: it reads its data there and keeps
// its options and settings in `userConfig` only (created when missing), so that it never writes
// into the folders it was installed in. Otherwise it runs from its own folder (a build folder): the
// data beside the executable, the options there too when that folder can be written, else in
// `userConfig`.
GameFolders ChooseGameFolders(const std::filesystem::path& programFolder,
                              const std::filesystem::path& installedDataFromProgram,
                              const std::filesystem::path& userConfig);

// The folders of this program, with the data path its build was configured to install into.
GameFolders ThisProgramsFolders();

}  // namespace korvane
