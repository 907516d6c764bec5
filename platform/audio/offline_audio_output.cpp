// An output with no device, pulled by its owner.
#include "platform/audio/offline_audio_output.h"

#include <algorithm>

namespace korvane {

bool OfflineAudioOutput::Open(const OutputSpec& spec, AudioRenderer& renderer) {
  // Closed first, so a refused spec leaves the output closed.
  Close();
  if (spec.rate < minRate_ || spec.rate > maxRate_ || spec.bufferFrames <= 0) return false;
  std::lock_guard lock(mutex_);
  spec_ = spec;
  renderer_ = &renderer;
  return true;
}

void OfflineAudioOutput::Close() {
  std::lock_guard lock(mutex_);
  renderer_ = nullptr;
}

void OfflineAudioOutput::Lock() {
  mutex_.lock();
  // Counts each Lock call; never reset.
  ++lockCount_;
}

void OfflineAudioOutput::Unlock() {
  mutex_.unlock();
}

std::vector<float> OfflineAudioOutput::Pull(int32_t frames) {
  // Zero-filled so a closed output returns silence; negative frames give an empty result.
  std::vector<float> samples(static_cast<size_t>(std::max(frames, 0)) * kOutputChannels, 0.0f);
  // The lock is held for the whole pull, as a device holds it through its callback, so the owner's
  // Lock waits.
  std::lock_guard lock(mutex_);
  if (renderer_ == nullptr) return samples;
  // Samples per device buffer: with 512 frames and a pull of 1200 frames (2400 samples), Render
  // gets 1024, 1024, then 352.
  const size_t chunk = static_cast<size_t>(spec_.bufferFrames) * kOutputChannels;
  for (size_t start = 0; start < samples.size(); start += chunk) {
    const size_t count = std::min(chunk, samples.size() - start);
    renderer_->Render(std::span<float>(samples.data() + start, count));
  }
  return samples;
}

}  // namespace korvane
