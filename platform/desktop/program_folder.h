// Where the game's files are: the program's own folder, and where its options and settings live.
#pragma once

#include <filesystem>

namespace korvane {

// The folder of the running executable (via /proc/self/exe); the current folder if that fails.
std::filesystem::path ProgramFolder();

// Whether a file can be created in the folder (tried for real, then removed).
bool FolderIsWritable(const std::filesystem::path& folder);

// The folder for Korvane.cfg and Game.cfg: the program's folder when it can be written, otherwise
// the user's configuration folder for the game (created when missing).
std::filesystem::path ConfigFolder(const std::filesystem::path& programFolder);

}  // namespace korvane
