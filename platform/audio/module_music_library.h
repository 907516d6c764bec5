// The game's music library: XM (and other module) songs played by libopenmpt on the game's audio
// output.
#pragma once

#include <memory>

#include "platform/audio/audio_output.h"
#include "platform/audio/music_library.h"
#include "platform/audio/song_mixer.h"

namespace korvane {

class ModuleMusicLibrary final : public MusicLibrary {
 public:
  explicit ModuleMusicLibrary(std::unique_ptr<AudioOutput> output);
  ~ModuleMusicLibrary() override;
  ModuleMusicLibrary(const ModuleMusicLibrary&) = delete;
  ModuleMusicLibrary& operator=(const ModuleMusicLibrary&) = delete;

  // Rates outside what the module player renders (8000..192000 Hz) or that the output refuses
  // fail. An output that another user of its device opened first plays the songs at its own rate.
  bool OpenOutput(int32_t mixRate) override;
  int32_t LoadSong(const std::string& path) override;
  void PlaySong(int32_t handle) override;
  void StopSong(int32_t handle) override;
  void ReleaseSong(int32_t handle) override;
  void SetSongVolume(int32_t handle, int32_t volume) override;
  void CloseOutput() override;

  static constexpr int32_t kMinMixRate = 8000;
  static constexpr int32_t kMaxMixRate = 192000;

 private:
  std::unique_ptr<AudioOutput> output_;
  SongMixer mixer_;
  int32_t nextHandle_ = 1;
  float lastGain_ = 1.0f;
};

}  // namespace korvane
