// How long the four steps of a frame take, and how many frames a second the simulator plays.
#include <benchmark/benchmark.h>

#include <sstream>

#include "engine/ball.h"
#include "engine/computer.h"
#include "engine/court_geometry.h"
#include "engine/player.h"
#include "platform/random_generator.h"
#include "tools/sim/simulator.h"

namespace korvane {
namespace {

class NoKeys final : public KeyboardState {
 public:
  bool IsHeld(PlayKey key) const override { return key == PlayKey::Right && flip_; }
  void Toggle() { flip_ = !flip_; }

 private:
  bool flip_ = false;
};

class Silence final : public EffectPlayer {
 public:
  void PlayEffect(std::string_view) override {}
};

// ReadKeys, MovePlayer, MoveComputer and MoveBall on a live rally.
void BM_FrameSteps(benchmark::State& bench) {
  MatchState state;
  state.options = kDefaultOptions;
  state.options.hardCpu = 1;
  SetMeterBoxes(state);
  ResetRally(state);
  state.ball.vz = 3;
  state.ball.vx = 5;
  state.ball.vy = -3;
  NoKeys keys;
  UniformRandom random(7);
  Silence effects;
  long frame = 0;
  for (auto _ : bench) {
    if (++frame % 50 == 0) keys.Toggle();
    ReadKeys(state, keys);
    MovePlayer(state, effects);
    MoveComputer(state, random, effects);
    MoveBall(state, random, effects);
    if (state.player.scored || state.cpu.scored) {
      state.ball.vz = state.player.scored ? 1 : -1;
      ResetRally(state);
    }
    benchmark::DoNotOptimize(state);
  }
}
BENCHMARK(BM_FrameSteps);

// Whole matches without a trace: frames played per second.
void BM_SimulatorMatch(benchmark::State& bench) {
  sim::SimOptions options;
  options.hardCpu = 1;
  options.scoreLimit = 150;
  long frames = 0;
  uint64_t seed = 1;
  for (auto _ : bench) {
    sim::ScriptedKeys keys({});
    UniformRandom random(seed++);
    std::ostringstream unused;
    frames += sim::RunMatch(options, keys, random, unused).frames;
  }
  bench.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulatorMatch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvane

BENCHMARK_MAIN();
