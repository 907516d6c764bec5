// The songs of the music folder.
#include "frontend/music/song_folder.h"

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

std::vector<std::string> ListSongs(const FileStore& files,
                                   const std::filesystem::path& musicFolder) {
  // One listing serves both the count and the pick, so they always agree.
  std::vector<std::string> songs;
  for (std::string& name : files.List(musicFolder)) {
    if (songs.size() == kMaxSongs) break;
    if (IsSongFileName(name)) songs.push_back(std::move(name));
  }
  return songs;
}

}  // namespace korvane
