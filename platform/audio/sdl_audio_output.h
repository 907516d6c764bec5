// An audio output through SDL2's audio subsystem (PulseAudio, PipeWire, ALSA, or SDL's dummy
// driver).
#pragma once

#include <cstdint>

#include "platform/audio/audio_output.h"

namespace korvane {

class SdlAudioOutput final : public AudioOutput {
 public:
  SdlAudioOutput() = default;
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  // Opens the system's default device at exactly spec.rate (SDL resamples if the hardware differs).
  bool Open(const OutputSpec& spec, AudioRenderer& renderer) override;
  void Close() override;
  bool IsOpen() const override { return device_ != 0; }
  OutputSpec Spec() const override { return spec_; }
  void Lock() override;
  void Unlock() override;

 private:
  static void Callback(void* self, uint8_t* stream, int length);

  uint32_t device_ = 0;
  OutputSpec spec_{};
  AudioRenderer* renderer_ = nullptr;
};

}  // namespace korvane
