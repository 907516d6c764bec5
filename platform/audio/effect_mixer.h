// Plays one sound effect at a time: starting an effect cuts off the one that is playing.
#pragma once

#include <cstddef>
#include <span>

#include "platform/audio/audio_output.h"

namespace korvane {

class EffectMixer final : public AudioRenderer {
 public:
  // Replaces the playing effect with `samples` (interleaved stereo), from its first frame. The
  // samples must stay alive until another Start, a Stop, or the end of rendering. Call under the
  // output's lock.
  void Start(std::span<const float> samples);
  // Silences the playing effect. Call under the output's lock.
  void Stop();

  void Render(std::span<float> out) override;

 private:
  std::span<const float> samples_;
  size_t position_ = 0;
};

}  // namespace korvane
