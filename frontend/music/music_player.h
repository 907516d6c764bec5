// The game's background music: the output opened at start-up, a random song from the Music
// folder, its volume, and the shut-down.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/match_state.h"
#include "engine/services.h"
#include "platform/audio/music_library.h"
#include "platform/file_store.h"

namespace korvane {

// The music library's volume (0..256) for the music volume option (0..8): 4 * v * v.
int32_t SongVolume(int16_t musicVolume);

// Which of `songCount` songs to play (0 = the first listed), drawing once or twice: a first draw
// that lands on the first song keeps it, otherwise a second draw names the song.
size_t PickSongIndex(size_t songCount, RandomSource& random);

// How opening the music output at start-up went.
enum class MusicStart : uint8_t {
  NoMusicFolder,   // no "Music" entry beside the program: no music, nothing to say
  Opened,          // music is available
  Refused,         // the output would not open at the mix rate asked for
  BadCommandLine,  // the command line is not a mix rate
};

class MusicPlayer {
 public:
  // `state` holds the music volume option, which the player reads, and musicAvailable, songName and
  // songHandle, which only the player writes.
  MusicPlayer(MatchState& state, MusicLibrary& music, RandomSource& random, const FileStore& files,
              std::filesystem::path programFolder);

  // Opens the output at the command line's mix rate when there is a Music folder, and decides
  // musicAvailable.
  MusicStart StartOutput(std::string_view commandLine);
  // Told when a song has been picked, before it is loaded: the status text names it.
  void SetOnSongPicked(std::function<void()> picked) { onSongPicked_ = std::move(picked); }

  // Picks a song at random, has it named in the status text, replaces the playing song with it and
  // sets its volume. Does nothing without music, without the folder, or with no song in it.
  void PlayRandomSong();
  // The playing song takes the music volume option, when there is music.
  void FollowVolume();
  // Stops and releases the song and closes the output, when there is music.
  void ShutDown();

 private:
  std::filesystem::path MusicFolder() const { return programFolder_ / "Music"; }

  MatchState& state_;
  MusicLibrary& music_;
  RandomSource& random_;
  const FileStore& files_;
  std::filesystem::path programFolder_;
  std::function<void()> onSongPicked_;
};

}  // namespace korvane
