// The game's songs, each composed with the XM writer.
#pragma once

#include <string>
#include <vector>

#include "tools/xm/xm_module.h"

namespace korvane::xm {

struct Song {
  std::string fileName;  // as it goes into the Music folder
  Module module;
  double secondsBeforeRepeat = 0;
};

Song TunnelRun();    // driving, A minor, 140 BPM
Song NightCourt();   // calm and dark, D minor, 96 BPM
Song BrightRally();  // bouncy and bright, C major, 125 BPM, a chip-tune touch

std::vector<Song> AllSongs();

}  // namespace korvane::xm
