// Renders the songs that are playing, each at its own volume, into the music output.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/audio_output.h"

namespace openmpt {
class module;
}

namespace korvane {

// One loaded song.
struct LoadedSong {
  std::unique_ptr<openmpt::module> module;
  bool playing = false;
  float gain = 1.0f;  // the volume asked for, 0..1
  float appliedGain =
      1.0f;  // the volume of the last sample rendered; follows `gain` over one buffer
  bool heard = false;  // false until its first buffer, which starts straight at `gain`
};

// Owns the loaded songs by handle. Everything but Render is called under the output's lock.
class SongMixer final : public AudioRenderer {
 public:
  SongMixer();
  ~SongMixer() override;

  // Sets the rate songs are rendered at and makes room for buffers of up to `bufferFrames`.
  void Prepare(int32_t rate, int32_t bufferFrames);

  void Add(int32_t handle, LoadedSong song);
  // Takes the song out (to be destroyed by the caller outside the lock); empty for an unknown
  // handle.
  std::unique_ptr<openmpt::module> Remove(int32_t handle);
  // Releases every song; call only while the output is closed.
  void RemoveAll();
  LoadedSong* Find(int32_t handle);

  void Render(std::span<float> out) override;

 private:
  void MixSong(LoadedSong& song, std::span<float> out);

  int32_t rate_ = 44100;
  std::map<int32_t, LoadedSong> songs_;
  std::vector<float> scratch_;
};

}  // namespace korvane
