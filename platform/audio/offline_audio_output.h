// An output with no device: the caller pulls the samples, as a device's callback would, when it
// wants them.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/audio_output.h"

namespace korvane {

// Used by tests, benchmarks and tools to render offline, deterministically and with no waiting.
class OfflineAudioOutput final : public AudioOutput {
 public:
  // An output accepts rates from minRate to maxRate; others fail to open, as a device might.
  explicit OfflineAudioOutput(int32_t minRate = 1, int32_t maxRate = 1'000'000)
      : minRate_(minRate), maxRate_(maxRate) {}

  bool Open(const OutputSpec& spec, AudioRenderer& renderer) override;
  void Close() override;
  bool IsOpen() const override { return renderer_ != nullptr; }
  OutputSpec Spec() const override { return spec_; }
  void Lock() override;
  void Unlock() override;

  // Renders `frames` frames in device-sized buffers; silence when closed.
  std::vector<float> Pull(int32_t frames);

  int32_t LockCount() const { return lockCount_; }

 private:
  int32_t minRate_;
  int32_t maxRate_;
  OutputSpec spec_{};
  AudioRenderer* renderer_ = nullptr;
  std::mutex mutex_;
  int32_t lockCount_ = 0;
};

}  // namespace korvane
