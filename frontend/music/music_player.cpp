// The "Random song" command.
#include "frontend/music/music_player.h"

#include <cmath>
#include <system_error>

#include "frontend/music/song_folder.h"

namespace korvane {

int32_t SongVolume(int16_t musicVolume) {
  return 4 * musicVolume * musicVolume;
}

size_t PickSongIndex(size_t songCount, RandomSource& random) {
  const auto n = static_cast<double>(songCount);
  if (std::floor(random.NextUniform() * n) == 0.0) return 0;
  const auto k = static_cast<size_t>(std::floor(random.NextUniform() * n));
  // A draw just below 1 times a large count can round up to the count itself: take the last song.
  return k < songCount ? k : songCount - 1;
}

void mnuSong_Click(MatchState& state, MusicLibrary& music, RandomSource& random,
                   const std::filesystem::path& programFolder,
                   const std::function<void()>& updateStatusText) {
  const std::filesystem::path musicFolder = programFolder / "Music";
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::symlink_status(musicFolder, error))) return;
  if (state.musicAvailable == 0) return;

  const std::vector<std::string> songs = ListSongs(musicFolder);
  if (songs.empty()) return;

  state.songName = songs[PickSongIndex(songs.size(), random)];
  updateStatusText();

  music.FMUSIC_StopSong(state.songHandle);
  music.FMUSIC_FreeSong(state.songHandle);
  state.songHandle = music.FMUSIC_LoadSong((musicFolder / state.songName).string());
  music.FMUSIC_PlaySong(state.songHandle);
  music.FMUSIC_SetMasterVolume(state.songHandle, SongVolume(state.options.musicVolume));
}

}  // namespace korvane
