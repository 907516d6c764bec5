// Plays a song file through the game's music library offline and measures what comes out.
#include "tools/xm/song_render.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <libopenmpt/libopenmpt.hpp>
#include <memory>
#include <sstream>

#include "platform/audio/module_music_library.h"
#include "platform/audio/offline_audio_output.h"

namespace korvane::xm {

// Builds a libopenmpt module straight from the file, which throws when the file is missing or does
// not parse; that becomes nullopt. Tempo and speed are read before anything plays, so they are the
// values at the song's start, and the player's log text is collected and dropped.
std::optional<SongFacts> ReadSongFacts(const std::filesystem::path& path) {
  try {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream log;
    openmpt::module module(file, log);
    return SongFacts{module.get_duration_seconds(),
                     static_cast<int32_t>(std::lround(module.get_current_tempo())),
                     module.get_current_speed(), module.get_num_channels()};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::vector<float> RenderSong(const std::filesystem::path& path, int32_t rate, int32_t volume,
                              double seconds) {
  // The music library takes ownership of the output, so a plain reference is kept first to pull
  // the rendered samples afterwards.
  auto owned = std::make_unique<OfflineAudioOutput>();
  OfflineAudioOutput& output = *owned;
  ModuleMusicLibrary music(std::move(owned));
  if (!music.OpenOutput(rate)) return {};
  // A handle of 0 means the load failed, so rendering stops with an empty result.
  const int32_t handle = music.LoadSong(path.string());
  if (handle == 0) return {};
  music.PlaySong(handle);
  music.SetSongVolume(handle, volume);
  // The count handed to Pull is seconds times rate, rounded; for example 2.5 s at 48000 gives
  // 120000.
  return output.Pull(static_cast<int32_t>(std::lround(seconds * rate)));
}

double Rms(std::span<const float> samples) {
  // An empty block would divide by zero, so it counts as silence.
  if (samples.empty()) return 0.0;
  double sum = 0.0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

double Peak(std::span<const float> samples) {
  double peak = 0.0;
  for (float s : samples) peak = std::max(peak, static_cast<double>(std::abs(s)));
  return peak;
}

double Decibels(double amplitude) {
  // The 1e-12 floor turns silence into -240 dB rather than minus infinity.
  return 20.0 * std::log10(std::max(amplitude, 1e-12));
}

std::vector<double> BlockRms(std::span<const float> stereo, size_t frames) {
  std::vector<double> blocks;
  const size_t samples = frames * 2;
  // Each block spans frames * 2 values because the channels interleave. The samples > 0 test stops
  // an endless loop when frames is 0. With 10 values and frames 2, blocks start at 0 and 4, and
  // the 2 values left over are dropped.
  for (size_t start = 0; samples > 0 && start + samples <= stereo.size(); start += samples) {
    blocks.push_back(Rms(stereo.subspan(start, samples)));
  }
  return blocks;
}

}  // namespace korvane::xm
