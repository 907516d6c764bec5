// The game's background music.
#include "frontend/music/music_player.h"

#include <cmath>
#include <vector>

#include "frontend/mix_rate.h"
#include "frontend/music/song_folder.h"

namespace korvane {

// Option 8 gives 4 * 8 * 8 = 256, option 4 gives 64, and option 0 gives 0; the product is taken in
// int after promotion.
int32_t SongVolume(int16_t musicVolume) {
  return 4 * musicVolume * musicVolume;
}

size_t PickSongIndex(size_t songCount, RandomSource& random) {
  const auto n = static_cast<double>(songCount);
  // With 5 songs, a first draw of 0.1 gives floor(0.5) = 0 and keeps the first song. A draw of 0.5
  // gives 2, and a second draw then picks among all five, the first included, so the first song
  // comes up more often than the others.
  if (std::floor(random.NextUniform() * n) == 0.0) return 0;
  const auto k = static_cast<size_t>(std::floor(random.NextUniform() * n));
  // A draw just below 1 times a large count can round up to the count itself: take the last song.
  return k < songCount ? k : songCount - 1;
}

MusicPlayer::MusicPlayer(MatchState& state, MusicLibrary& music, RandomSource& random,
                         const FileStore& files, std::filesystem::path programFolder)
    : state_(state),
      music_(music),
      random_(random),
      files_(files),
      programFolder_(std::move(programFolder)) {}

MusicStart MusicPlayer::StartOutput(std::string_view commandLine) {
  // musicAvailable is cleared first, so every failing return leaves it at 0; only a successful
  // open sets it to 1.
  state_.musicAvailable = 0;
  if (!files_.Exists(MusicFolder())) return MusicStart::NoMusicFolder;
  const auto mixRate = MixRateFromCommandLine(commandLine);
  if (!mixRate) return MusicStart::BadCommandLine;
  if (!music_.OpenOutput(*mixRate)) return MusicStart::Refused;
  state_.musicAvailable = 1;
  return MusicStart::Opened;
}

void MusicPlayer::PlayRandomSong() {
  // The folder is checked again on each call, not only at start-up.
  if (!files_.Exists(MusicFolder()) || state_.musicAvailable == 0) return;

  const std::vector<std::string> songs = ListSongs(files_, MusicFolder());
  if (songs.empty()) return;

  // The name is stored in the state before the callback runs, so the status text can read it.
  state_.songName = songs[PickSongIndex(songs.size(), random_)];
  if (onSongPicked_) onSongPicked_();

  // The playing song is stopped and released before its handle in the state is replaced by the new
  // one.
  music_.StopSong(state_.songHandle);
  music_.ReleaseSong(state_.songHandle);
  state_.songHandle = music_.LoadSong((MusicFolder() / state_.songName).string());
  music_.PlaySong(state_.songHandle);
  music_.SetSongVolume(state_.songHandle, SongVolume(state_.options.musicVolume));
}

void MusicPlayer::FollowVolume() {
  // Both this and ShutDown act only when musicAvailable is exactly 1.
  if (state_.musicAvailable != 1) return;
  music_.SetSongVolume(state_.songHandle, SongVolume(state_.options.musicVolume));
}

void MusicPlayer::ShutDown() {
  if (state_.musicAvailable != 1) return;
  music_.StopSong(state_.songHandle);
  music_.ReleaseSong(state_.songHandle);
  music_.CloseOutput();
}

}  // namespace korvane
