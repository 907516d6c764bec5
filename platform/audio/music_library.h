// The module music library the game plays its songs through: seven operations on song handles.
#pragma once

#include <cstdint>
#include <string>

namespace korvane {

// Handle 0 is "no song": every operation given it does nothing. Called from the window's thread
// only.
class MusicLibrary {
 public:
  virtual ~MusicLibrary() = default;

  // Opens the music output at mixRate Hz; non-zero on success, 0 when the output cannot be opened.
  // `channels` and `flags` are accepted for the callers' sake (always 11 and 0).
  virtual uint8_t FSOUND_Init(int32_t mixRate, int32_t channels, int32_t flags) = 0;
  // Loads a module file; its handle, or 0 when the file is missing or not a playable module.
  virtual int32_t FMUSIC_LoadSong(const std::string& path) = 0;
  // Starts the song from its beginning; it plays (and repeats) from then on without further calls.
  virtual void FMUSIC_PlaySong(int32_t handle) = 0;
  // Silences the song.
  virtual void FMUSIC_StopSong(int32_t handle) = 0;
  // Releases the song; its handle means nothing afterwards.
  virtual void FMUSIC_FreeSong(int32_t handle) = 0;
  // Sets the song's loudness at once: 0 (silent) to 256 (full).
  virtual void FMUSIC_SetMasterVolume(int32_t handle, int32_t volume) = 0;
  // Closes the music output and releases any song still loaded.
  virtual void FSOUND_Close() = 0;
};

}  // namespace korvane
