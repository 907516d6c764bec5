// Reads a wave file with SDL's loader and converts it with SDL's converter, in one piece.
#include "platform/audio/wave_loader.h"

#include <SDL.h>

#include <cstring>

#include "platform/audio/audio_output.h"

namespace korvane {
namespace {

struct WaveBuffer {
  Uint8* data = nullptr;
  Uint32 length = 0;
  ~WaveBuffer() { SDL_FreeWAV(data); }
};

}  // namespace

std::optional<std::vector<float>> LoadWaveForOutput(const std::filesystem::path& path,
                                                    int32_t rate) {
  SDL_AudioSpec source{};
  WaveBuffer wave;
  if (SDL_LoadWAV(path.c_str(), &source, &wave.data, &wave.length) == nullptr) return std::nullopt;

  // The converter works on the whole sound at once (an SDL audio stream would drop its tail when
  // resampling), in a buffer len_mult times the source's size.
  SDL_AudioCVT converter;
  if (SDL_BuildAudioCVT(&converter, source.format, source.channels, source.freq, AUDIO_F32SYS,
                        kOutputChannels, rate) < 0) {
    return std::nullopt;
  }
  std::vector<Uint8> buffer(static_cast<size_t>(wave.length) *
                            static_cast<size_t>(converter.len_mult));
  std::memcpy(buffer.data(), wave.data, wave.length);
  converter.buf = buffer.data();
  converter.len = static_cast<int>(wave.length);
  if (SDL_ConvertAudio(&converter) != 0) return std::nullopt;

  const size_t frames = static_cast<size_t>(converter.len_cvt) / (sizeof(float) * kOutputChannels);
  std::vector<float> samples(frames * kOutputChannels);
  std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
  return samples;
}

}  // namespace korvane
