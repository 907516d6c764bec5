// The "Random song" command: picks a song from the Music folder at random and plays it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/match_state.h"
#include "engine/services.h"
#include "platform/audio/music_library.h"

namespace korvane {

// The music library's volume (0..256) for the music volume option (0..8): 4 * v * v.
int32_t SongVolume(int16_t musicVolume);

// Which of `songCount` songs to play (0 = the first listed), drawing once or twice: a first draw
// that lands on the first song keeps it, otherwise a second draw names the song.
size_t PickSongIndex(size_t songCount, RandomSource& random);

// Picks a random song from "<programFolder>/Music", shows it in the status text through
// `updateStatusText`, replaces the playing song with it and sets its volume. Does nothing when
// music is unavailable, the folder is missing, or it holds no song.
void mnuSong_Click(MatchState& state, MusicLibrary& music, RandomSource& random,
                   const std::filesystem::path& programFolder,
                   const std::function<void()>& updateStatusText);

}  // namespace korvane
