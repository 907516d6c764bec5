// Audio figures: the music's CPU cost per second of playback, and the time from starting an effect
// to the device callback that hands over its first sample (run with SDL_AUDIODRIVER=dummy where
// there is no sound server).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/module_music_library.h"
#include "platform/audio/offline_audio_output.h"
#include "platform/audio/sdl_audio_output.h"
#include "platform/audio/wave_effect_player.h"

namespace korvane {
namespace {

const std::filesystem::path kAssets = KORVANE_ASSET_DIR;
const char* const kSongs[] = {"Tunnel Run.xm",  "Night Court.xm", "Bright Rally.xm",
                              "Match Point.xm", "Far Wall.xm",    "Topspin.xm"};

// One second of a song, rendered in device-sized buffers as the audio callback would.
void BM_SongSecondOfPlayback(benchmark::State& state) {
  auto owned = std::make_unique<OfflineAudioOutput>();
  OfflineAudioOutput& output = *owned;
  ModuleMusicLibrary music(std::move(owned));
  music.OpenOutput(44100);
  const int32_t handle = music.LoadSong((kAssets / "Music" / kSongs[state.range(0)]).string());
  if (handle == 0) {
    state.SkipWithError("song did not load");
    return;
  }
  music.PlaySong(handle);
  music.SetSongVolume(handle, 64);
  for (auto _ : state) benchmark::DoNotOptimize(output.Pull(44100));
  state.SetLabel(kSongs[state.range(0)]);
  // Wall time per iteration over one second of music, as a share of one core.
  state.counters["cpu_percent_of_a_core"] = benchmark::Counter(
      0.01, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SongSecondOfPlayback)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// The window thread's cost of starting an effect whose wave is already read.
void BM_PlayEffectCall(benchmark::State& state) {
  auto owned = std::make_unique<OfflineAudioOutput>();
  WaveEffectPlayer effects(kAssets, std::move(owned));
  effects.PlayEffect("Ballhit2");
  for (auto _ : state) effects.PlayEffect("Ballhit2");
}
BENCHMARK(BM_PlayEffectCall)->Unit(benchmark::kMicrosecond);

using Clock = std::chrono::steady_clock;

// Notes when the device callback hands over a buffer with sound in it after an effect was started.
class TimingRenderer final : public AudioRenderer {
 public:
  void Render(std::span<float> out) override {
    inner->Render(out);
    const bool sound = std::any_of(out.begin(), out.end(), [](float s) { return s != 0.0f; });
    if (sound && armed.exchange(false)) handedAt.store(Clock::now().time_since_epoch().count());
    silent.store(!sound);
  }

  AudioRenderer* inner = nullptr;
  std::atomic<bool> armed{false};
  std::atomic<bool> silent{true};
  std::atomic<Clock::rep> handedAt{0};
};

// An SDL output whose renderer is watched by a TimingRenderer.
class TimedSdlOutput final : public AudioOutput {
 public:
  bool Open(const OutputSpec& spec, AudioRenderer& renderer) override {
    timing.inner = &renderer;
    return sdl.Open(spec, timing);
  }
  void Close() override { sdl.Close(); }
  bool IsOpen() const override { return sdl.IsOpen(); }
  OutputSpec Spec() const override { return sdl.Spec(); }
  void Lock() override { sdl.Lock(); }
  void Unlock() override { sdl.Unlock(); }

  SdlAudioOutput sdl;
  TimingRenderer timing;
};

void WaitFor(const std::atomic<bool>& flag, bool value) {
  const auto give_up = Clock::now() + std::chrono::seconds(2);
  while (flag.load() != value && Clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::microseconds(50));
}

// From PlayEffect to the end of the callback that hands the effect's first samples to SDL.
void BM_EffectLatency(benchmark::State& state) {
  auto owned = std::make_unique<TimedSdlOutput>();
  TimedSdlOutput& output = *owned;
  WaveEffectPlayer effects(kAssets, std::move(owned));
  effects.PlayEffect("Ballhit1");  // opens the output and reads the wave
  if (!effects.HasOutput()) {
    state.SkipWithError("no audio device (try SDL_AUDIODRIVER=dummy)");
    return;
  }
  std::vector<double> latencies;
  int offset = 0;
  for (auto _ : state) {
    WaitFor(output.timing.silent, true);
    // Start at varying points of the device's buffer period, not always just after a callback.
    offset = (offset + 7) % 13;
    std::this_thread::sleep_for(std::chrono::milliseconds(offset));
    output.timing.armed.store(true);
    const auto start = Clock::now();
    effects.PlayEffect("Ballhit1");
    WaitFor(output.timing.armed, false);
    if (output.timing.armed.load()) {
      state.SkipWithError("the effect never reached the device");
      break;
    }
    const auto handed = Clock::time_point(Clock::duration(output.timing.handedAt.load()));
    const double seconds = std::chrono::duration<double>(handed - start).count();
    latencies.push_back(seconds);
    state.SetIterationTime(seconds);
  }
  if (latencies.empty()) return;
  std::sort(latencies.begin(), latencies.end());
  state.counters["max_ms"] = latencies.back() * 1000.0;
  state.counters["median_ms"] = latencies[latencies.size() / 2] * 1000.0;
}
BENCHMARK(BM_EffectLatency)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvane

BENCHMARK_MAIN();
