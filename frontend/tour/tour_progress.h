// The opponents the player has reached in the tour, remembered between runs in a small file of the
// game's own in the player's data folder (the page keeps it in its storage, the same file store):
//
//   korvane-tour
//   reached 4
//
// A missing, damaged or unreadable file means only the first opponent is reached; nothing is lost
// by reading it, and a failed write keeps the old file.
#pragma once

#include <filesystem>
#include <string>

#include "platform/file_store.h"

namespace korvane {

// The file's text for the highest opponent reached (1..10).
std::string TourProgressText(int reached);

// The highest opponent reached that the text says, or 1 for a text that says nothing usable.
int ReachedInText(std::string_view text);

// The highest opponent reached, kept in `file`.
int ReadReachedOpponent(const FileStore& files, const std::filesystem::path& file);

// Keeps `level` as reached when it is beyond what the file says (its folder made when missing);
// says how the write went (Ok when there was nothing to write).
FileStatus RememberReached(FileStore& files, const std::filesystem::path& file, int level);

}  // namespace korvane
