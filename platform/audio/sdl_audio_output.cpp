// An audio output through SDL2's audio subsystem.
#include "platform/audio/sdl_audio_output.h"

#include <SDL.h>

#include <cstring>

#include "platform/audio/sound_messages.h"

namespace korvane {

SdlAudioOutput::~SdlAudioOutput() {
  Close();
}

bool SdlAudioOutput::Open(const OutputSpec& spec, AudioRenderer& renderer) {
  Close();
  if (spec.rate <= 0 || spec.bufferFrames <= 0 || spec.bufferFrames > 0xFFFF) return false;
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Korvane");
  // The audio subsystem brings up SDL's events, which would otherwise turn SIGINT and SIGTERM into
  // quit events nobody reads: the program would no longer stop on them.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  QuietenSoundLibraries();
  // The subsystem is reference-counted by SDL: each open output holds one reference.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    ReportNoSoundDevice(SDL_GetError());
    return false;
  }

  SDL_AudioSpec wanted{};
  wanted.freq = spec.rate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = kOutputChannels;
  wanted.samples = static_cast<Uint16>(spec.bufferFrames);
  wanted.callback = &SdlAudioOutput::Callback;
  wanted.userdata = this;
  renderer_ = &renderer;
  // No changes allowed: SDL converts to whatever the device really runs at, so the renderer always
  // sees the rate and format it asked for.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device_ == 0) {
    ReportNoSoundDevice(SDL_GetError());
    renderer_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  spec_ = spec;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioOutput::Close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // waits for a running callback to finish
  device_ = 0;
  renderer_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Lock() {
  if (device_ != 0) SDL_LockAudioDevice(device_);
}

void SdlAudioOutput::Unlock() {
  if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::Callback(void* self, uint8_t* stream, int length) {
  auto* output = static_cast<SdlAudioOutput*>(self);
  const auto count = static_cast<size_t>(length) / sizeof(float);
  if (output->renderer_ == nullptr) {
    std::memset(stream, 0, static_cast<size_t>(length));
    return;
  }
  output->renderer_->Render(std::span<float>(reinterpret_cast<float*>(stream), count));
}

}  // namespace korvane
