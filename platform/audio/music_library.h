// The module music library the game plays its songs through: an output, and songs by handle.
#pragma once

#include <cstdint>
#include <string>

namespace korvane {

// Handle 0 is "no song": every operation given it does nothing. Called from the window's thread
// only.
class MusicLibrary {
 public:
  virtual ~MusicLibrary() = default;

  // Opens the music output at mixRate Hz; false when the output cannot be opened there.
  virtual bool OpenOutput(int32_t mixRate) = 0;
  // Loads a module file; its handle, or 0 when the file is missing or not a playable module.
  virtual int32_t LoadSong(const std::string& path) = 0;
  // Starts the song from its beginning; it plays (and repeats) from then on without further calls.
  virtual void PlaySong(int32_t handle) = 0;
  // Silences the song.
  virtual void StopSong(int32_t handle) = 0;
  // Releases the song; its handle means nothing afterwards.
  virtual void ReleaseSong(int32_t handle) = 0;
  // Sets the song's loudness at once: 0 (silent) to 256 (full).
  virtual void SetSongVolume(int32_t handle, int32_t volume) = 0;
  // Closes the music output and releases any song still loaded.
  virtual void CloseOutput() = 0;
};

}  // namespace korvane
