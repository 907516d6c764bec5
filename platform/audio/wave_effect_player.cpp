// Sound effects by name from the wave files in the program's folder.
#include "platform/audio/wave_effect_player.h"

#include <utility>

#include "platform/audio/wave_loader.h"

namespace korvane {

WaveEffectPlayer::WaveEffectPlayer(std::filesystem::path folder,
                                   std::unique_ptr<AudioOutput> output, OutputSpec spec)
    : folder_(std::move(folder)), output_(std::move(output)), spec_(spec) {}

WaveEffectPlayer::~WaveEffectPlayer() {
  output_->Close();
}

// The output is tried only once. Sharing the music's stream, it runs at the music's mix rate when
// the music opened it first (start-up preloads the effects once the music output is open).
bool WaveEffectPlayer::OpenOutputOnce() {
  if (!outputTried_) {
    outputTried_ = true;
    output_->Open(spec_, mixer_);
  }
  return output_->IsOpen();
}

void WaveEffectPlayer::Preload(std::span<const std::string_view> names) {
  if (!OpenOutputOnce()) return;
  for (std::string_view name : names) Wave(name);
}

void WaveEffectPlayer::PlayEffect(std::string_view name) {
  if (!OpenOutputOnce()) return;
  const std::vector<float>* wave = Wave(name);
  ScopedAudioLock lock(*output_);
  // A new effect always replaces the playing one, even when its file plays nothing.
  if (wave != nullptr) {
    mixer_.Start(*wave);
  } else {
    mixer_.Stop();
  }
}

void WaveEffectPlayer::CutEffect() {
  if (!output_->IsOpen()) return;
  ScopedAudioLock lock(*output_);
  mixer_.Stop();
}

const std::vector<float>* WaveEffectPlayer::Wave(std::string_view name) {
  auto found = waves_.find(name);
  if (found == waves_.end()) {
    std::filesystem::path path = folder_ / (std::string(name) + ".wav");
    found = waves_.emplace(std::string(name), LoadWaveForOutput(path, output_->Spec().rate)).first;
  }
  return found->second ? &*found->second : nullptr;
}

}  // namespace korvane
