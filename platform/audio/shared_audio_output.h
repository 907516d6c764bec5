// One output stream for every sound of the game: the music and the effects each render into a part
// of it, and its one callback mixes the parts. One device, one stream, one audio thread.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_output.h"

namespace korvane {

// Owns the device. Each part is an AudioOutput of its own to its user (the music library, the
// effect player): the device opens with the first part opened, at that part's spec, and closes
// with the last part closed. A part opened while the device runs joins it at the device's spec.
// Every part locks the one device lock. Made and used on one thread; outlives its parts.
class SharedAudioOutput {
 public:
  explicit SharedAudioOutput(std::unique_ptr<AudioOutput> device);
  ~SharedAudioOutput();
  SharedAudioOutput(const SharedAudioOutput&) = delete;
  SharedAudioOutput& operator=(const SharedAudioOutput&) = delete;

  // A new part, closed.
  std::unique_ptr<AudioOutput> NewPart();

  bool DeviceOpen() const { return device_->IsOpen(); }

 private:
  class Part;

  // Sums what every open part renders, in the order the parts were opened.
  class Mix final : public AudioRenderer {
   public:
    void Prepare(int32_t bufferFrames);
    void Render(std::span<float> out) override;
    std::vector<AudioRenderer*> renderers;

   private:
    std::vector<float> scratch_;
  };

  bool Join(AudioRenderer& renderer, const OutputSpec& spec);
  void Leave(AudioRenderer& renderer);

  std::unique_ptr<AudioOutput> device_;
  Mix mix_;
};

}  // namespace korvane
