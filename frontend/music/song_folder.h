// The songs of the music folder: its plain, visible files whose names end in ".xm" in any letter
// case.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_store.h"

namespace korvane {

inline constexpr size_t kMaxSongs = 32767;  // songs are counted in a 16-bit signed counter

// Whether a file name is a song's name: ends in ".xm" (any case) and is not hidden.
bool IsSongFileName(const std::string& name);

// The song file names (without folder) in the order the system lists the folder, at most kMaxSongs.
// Folders, hidden files and anything that is not a plain file are skipped; subfolders are not
// searched. A missing or unreadable folder has no songs.
std::vector<std::string> ListSongs(const FileStore& files,
                                   const std::filesystem::path& musicFolder);

}  // namespace korvane
