// korvane-songs: writes the game's songs as XM files into the Music folder given.
#include <filesystem>
#include <iostream>

#include "tools/xm/songs.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: korvane-songs <music folder>\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  for (const auto& song : korvane::xm::AllSongs()) {
    const auto path = folder / song.fileName;
    if (!korvane::xm::WriteFile(song.module, path.string())) {
      std::cerr << "cannot write " << path << "\n";
      return 1;
    }
    std::cout << path.string() << "  " << song.secondsBeforeRepeat << " s before repeating\n";
  }
  return 0;
}
