// Plays one sound effect at a time.
#include "platform/audio/effect_mixer.h"

#include <algorithm>

namespace korvane {

void EffectMixer::Start(std::span<const float> samples) {
  samples_ = samples;
  position_ = 0;
}

void EffectMixer::Stop() {
  samples_ = {};
  position_ = 0;
}

void EffectMixer::Render(std::span<float> out) {
  // When the effect has run out, or after Stop's empty span, count is 0 and all of out is silence;
  // with 100 samples left and 512 asked, 100 are copied and 412 zeroed.
  const size_t count = std::min(out.size(), samples_.size() - position_);
  std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(position_), count, out.begin());
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(count), out.end(), 0.0f);
  position_ += count;
}

}  // namespace korvane
