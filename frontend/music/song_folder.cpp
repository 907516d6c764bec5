// The songs of the music folder.
#include "frontend/music/song_folder.h"

#include <system_error>

namespace korvane {
namespace {

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool IsSongFileName(const std::string& name) {
  if (name.empty() || name.front() == '.') return false;  // hidden files start with a dot here
  if (name.size() < 3) return false;
  const size_t dot = name.size() - 3;
  return name[dot] == '.' && Lower(name[dot + 1]) == 'x' && Lower(name[dot + 2]) == 'm';
}

std::vector<std::string> ListSongs(const std::filesystem::path& musicFolder) {
  std::vector<std::string> songs;
  std::error_code error;
  // The directory iterator gives the entries in the order the file system keeps them (readdir
  // order), with no sorting; that one listing serves both the count and the pick, so they always
  // agree.
  std::filesystem::directory_iterator entries(musicFolder, error);
  if (error) return songs;
  for (const auto& entry : entries) {
    if (songs.size() == kMaxSongs) break;
    std::error_code statusError;
    if (!entry.is_regular_file(statusError) || statusError) continue;
    std::string name = entry.path().filename().string();
    if (IsSongFileName(name)) songs.push_back(std::move(name));
  }
  return songs;
}

}  // namespace korvane
