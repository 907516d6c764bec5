// The game's songs, all together.
#include "tools/xm/songs.h"

namespace korvane::xm {

std::vector<Song> AllSongs() {
  return {TunnelRun(), NightCourt(), BrightRally(), MatchPoint(), FarWall(), Topspin()};
}

}  // namespace korvane::xm
