// The music library of the page: songs read from the page's file system and handed whole to a
// module player in the browser (libopenmpt in an AudioWorklet), one song sounding at a time.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/music_library.h"

namespace korvane {

// The player in the browser.
class SongOutput {
 public:
  virtual ~SongOutput() = default;
  // Plays the module's bytes from their beginning, repeating.
  virtual void Play(std::span<const uint8_t> module) = 0;
  virtual void Stop() = 0;
  // 0 (silent) to 1 (full), at once.
  virtual void SetGain(double gain) = 0;
};

class PageMusicLibrary final : public MusicLibrary {
 public:
  // Songs larger than this are not loaded.
  static constexpr uintmax_t kLargestSong = 64u << 20;

  explicit PageMusicLibrary(SongOutput& output) : output_(output) {}

  // The page's audio is opened by the browser on the first gesture: any rate is taken.
  bool OpenOutput(int32_t mixRate) override;
  int32_t LoadSong(const std::string& path) override;
  void PlaySong(int32_t handle) override;
  void StopSong(int32_t handle) override;
  void ReleaseSong(int32_t handle) override;
  void SetSongVolume(int32_t handle, int32_t volume) override;
  void CloseOutput() override;

  int32_t Playing() const { return playing_; }
  size_t SongsLoaded() const { return songs_.size(); }

 private:
  SongOutput& output_;
  std::map<int32_t, std::vector<uint8_t>> songs_;
  int32_t nextHandle_ = 1;
  int32_t playing_ = 0;
};

}  // namespace korvane
