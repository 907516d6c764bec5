// The game's songs, each composed with the arranger and written as an XM module.
#pragma once

#include <string>
#include <vector>

#include "tools/xm/xm_module.h"

namespace korvane::xm {

struct Song {
  std::string fileName;  // as it goes into the Music folder; the status line shows it
  std::string key;       // the key or mode it is written in, as the figures name it
  Module module;
  double secondsBeforeRepeat = 0;
};

Song TunnelRun();    // driving, A minor, 140 BPM
Song NightCourt();   // brooding, C minor, 96 BPM, swung half time
Song BrightRally();  // bright and bouncy, D major, 128 BPM, a chip-tune touch
Song MatchPoint();   // tense, E Phrygian, 160 BPM
Song FarWall();      // slow and spacious, F Lydian, 80 BPM
Song Topspin();      // funky, G Dorian, 112 BPM, swung

std::vector<Song> AllSongs();

}  // namespace korvane::xm
