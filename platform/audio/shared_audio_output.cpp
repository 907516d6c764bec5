// One output stream for every sound of the game, its parts mixed in its one callback.
#include "platform/audio/shared_audio_output.h"

#include <algorithm>

namespace korvane {

// One user's side of the shared output.
class SharedAudioOutput::Part final : public AudioOutput {
 public:
  explicit Part(SharedAudioOutput& shared) : shared_(shared) {}
  ~Part() override { Close(); }
  Part(const Part&) = delete;
  Part& operator=(const Part&) = delete;

  bool Open(const OutputSpec& spec, AudioRenderer& renderer) override {
    Close();
    if (!shared_.Join(renderer, spec)) return false;
    renderer_ = &renderer;
    return true;
  }

  void Close() override {
    if (renderer_ == nullptr) return;
    shared_.Leave(*renderer_);
    renderer_ = nullptr;
  }

  bool IsOpen() const override { return renderer_ != nullptr; }
  OutputSpec Spec() const override { return shared_.device_->Spec(); }
  void Lock() override { shared_.device_->Lock(); }
  void Unlock() override { shared_.device_->Unlock(); }

 private:
  SharedAudioOutput& shared_;
  AudioRenderer* renderer_ = nullptr;
};

SharedAudioOutput::SharedAudioOutput(std::unique_ptr<AudioOutput> device)
    : device_(std::move(device)) {}

SharedAudioOutput::~SharedAudioOutput() {
  device_->Close();
}

std::unique_ptr<AudioOutput> SharedAudioOutput::NewPart() {
  return std::make_unique<Part>(*this);
}

bool SharedAudioOutput::Join(AudioRenderer& renderer, const OutputSpec& spec) {
  if (!device_->IsOpen()) {
    mix_.renderers.clear();
    mix_.Prepare(spec.bufferFrames);
    if (!device_->Open(spec, mix_)) return false;
  }
  ScopedAudioLock lock(*device_);
  mix_.renderers.push_back(&renderer);
  return true;
}

// After the lock is let go the part's renderer is never called again.
void SharedAudioOutput::Leave(AudioRenderer& renderer) {
  {
    ScopedAudioLock lock(*device_);
    std::erase(mix_.renderers, &renderer);
  }
  if (mix_.renderers.empty()) device_->Close();
}

void SharedAudioOutput::Mix::Prepare(int32_t bufferFrames) {
  scratch_.assign(static_cast<size_t>(std::max(bufferFrames, 1)) * kOutputChannels, 0.0f);
}

// The first part renders straight into the device's buffer; each other one into the scratch
// buffer, added on.
void SharedAudioOutput::Mix::Render(std::span<float> out) {
  if (renderers.empty()) {
    std::fill(out.begin(), out.end(), 0.0f);
    return;
  }
  renderers.front()->Render(out);
  for (size_t part = 1; part < renderers.size(); ++part) {
    for (size_t done = 0; done < out.size();) {
      const std::span<float> scratch(scratch_.data(), std::min(scratch_.size(), out.size() - done));
      renderers[part]->Render(scratch);
      for (size_t i = 0; i < scratch.size(); ++i) out[done + i] += scratch[i];
      done += scratch.size();
    }
  }
}

}  // namespace korvane
