// How long the four steps of a frame take, against the computer and in a versus match, what a
// snapshot of the match and the far end's view cost, and how many frames a second the simulator
// plays.
#include <benchmark/benchmark.h>

#include <sstream>

#include "engine/ball.h"
#include "engine/computer.h"
#include "engine/court_geometry.h"
#include "engine/far_end_view.h"
#include "engine/headless_view.h"
#include "engine/match_loop.h"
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

class StillClock final : public TickSource {
 public:
  uint32_t TickCount() const override { return 0; }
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

// A rally in a versus match: each person holds right for 50 frames, then nothing, the far one
// out of step with the near one.
class AlternatingKeys final : public KeyboardState {
 public:
  explicit AlternatingKeys(long offset) : frame_(offset) {}
  bool IsHeld(PlayKey key) const override { return key == PlayKey::Right && (frame_ / 50) % 2; }
  void Next() { ++frame_; }

 private:
  long frame_;
};

MatchState VersusRally() {
  MatchState state;
  state.options = kDefaultOptions;
  state.options.hardCpu = 1;  // no effect on a versus match
  state.versus = 1;
  SetMeterBoxes(state);
  ResetRally(state);
  state.ball.vz = 3;
  state.ball.vx = 5;
  state.ball.vy = -3;
  return state;
}

// ReadKeys, MovePlayer, ReadFarKeys, MoveFarPlayer and MoveBall: the steps of a versus frame.
void BM_VersusFrameSteps(benchmark::State& bench) {
  MatchState state = VersusRally();
  AlternatingKeys nearKeys(0);
  AlternatingKeys farKeys(25);
  UniformRandom random(7);
  Silence effects;
  for (auto _ : bench) {
    nearKeys.Next();
    farKeys.Next();
    ReadKeys(state, nearKeys);
    MovePlayer(state, effects);
    ReadFarKeys(state, farKeys);
    MoveFarPlayer(state, effects);
    MoveBall(state, random, effects);
    if (state.player.scored || state.cpu.scored) {
      state.ball.vz = state.player.scored ? 1 : -1;
      ResetRally(state);
    }
    benchmark::DoNotOptimize(state);
  }
}
BENCHMARK(BM_VersusFrameSteps);

// A whole versus pass through the match's services (a view that draws nothing): what a rollback
// plays again for each frame it goes back.
void BM_VersusPass(benchmark::State& bench) {
  MatchState state = VersusRally();
  state.scoreLimit = -1;
  state.loopsLeft = -1;
  AlternatingKeys nearKeys(0);
  AlternatingKeys farKeys(25);
  UniformRandom random(7);
  Silence effects;
  StillClock clock;
  HeadlessView view;
  MatchServices services{nearKeys, random, effects, clock, view, &farKeys};
  for (auto _ : bench) {
    nearKeys.Next();
    farKeys.Next();
    benchmark::DoNotOptimize(PlayPass(state, services));
  }
}
BENCHMARK(BM_VersusPass);

// A snapshot of the match for a rollback: a copy of the state and of the generator.
void BM_Snapshot(benchmark::State& bench) {
  MatchState state = VersusRally();
  state.statusText = std::string(120, 's');  // the status line's text lives in the state too
  UniformRandom random(7);
  for (auto _ : bench) {
    MatchState copy = state;
    UniformRandom generator = random;
    benchmark::DoNotOptimize(copy);
    benchmark::DoNotOptimize(generator);
  }
}
BENCHMARK(BM_Snapshot);

// The far end's view of a frame, as the network guest draws it.
void BM_TurnedAround(benchmark::State& bench) {
  MatchState state = VersusRally();
  state.depthFrame = DepthFrameAt(state.ball.z);
  for (auto _ : bench) {
    benchmark::DoNotOptimize(TurnedAround(state));
    state.ball.x = static_cast<int16_t>(state.ball.x % 600 + 17);
  }
}
BENCHMARK(BM_TurnedAround);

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
