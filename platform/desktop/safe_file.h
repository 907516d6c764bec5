// Reading the game's small text files and writing them so that a failed write keeps the old file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace korvane {

// The game's record files are one short line; anything longer than this is not one of them.
inline constexpr std::size_t kRecordFileLimit = 4096;

// The file's bytes, or nothing when it is missing, unreadable or longer than `limit`.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& path,
                                         std::size_t limit = kRecordFileLimit);

// Writes the whole content to a temporary file beside `path` and renames it over the old file.
// False when anything fails; the old file is then left as it was.
bool WriteFileSafely(const std::filesystem::path& path, std::string_view content);

}  // namespace korvane
