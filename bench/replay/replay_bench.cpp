// What recording costs a pass (a pass that scores a point is the longest one), how large the
// replay of a 10-minute match at speed 9 is, and how long the link of a short match is.
#include <benchmark/benchmark.h>

#include <optional>
#include <random>

#include "engine/court_geometry.h"
#include "engine/headless_view.h"
#include "engine/match_loop.h"
#include "frontend/replay/match_link.h"
#include "frontend/replay/match_recorder.h"
#include "frontend/replay/replay_text.h"
#include "tests/engine/service_fakes.h"
#include "tools/sim/ball_follower.h"

namespace korvane {
namespace {

constexpr long kTenMinutesAtSpeed9 = 120000;

class Silence final : public EffectPlayer {
 public:
  void PlayEffect(std::string_view) override {}
};

MatchState SetUp(uint8_t hardCpu) {
  MatchState state;
  state.options = kDefaultOptions;
  state.options.speed = 9;
  state.options.hardCpu = hardCpu;
  state.scoreLimit = 600;
  state.loopsLeft = -1;
  SetMeterBoxes(state);
  return state;
}

// One match's services, played straight through the engine or through a recorder.
struct Bench {
  explicit Bench(bool recorded) : recording(recorded) {}
  MatchState state = SetUp(1);
  sim::BallFollower follower{state};
  UniformRandom random{2026};
  Silence effects;
  testing::FakeClock clock;
  HeadlessView view;
  MatchServices services{follower, random, effects, clock, view};
  bool recording;
  std::optional<MatchRecorder> recorder;

  void Start() {
    state = SetUp(1);
    if (recording) {
      recorder.emplace(services, &random);
      recorder->StartMatch(state);
    } else {
      StartMatch(state, services);
    }
  }
  PassResult Pass() { return recording ? recorder->PlayPass(state) : PlayPass(state, services); }
};

// Passes of a live match against the hard computer, the player following the ball; a new match
// starts when one ends or reaches ten minutes' worth of frames.
void BM_Pass(benchmark::State& run, bool recording) {
  Bench bench(recording);
  bench.Start();
  long frames = 0;
  for (auto _ : run) {
    bench.follower.Look();
    const PassResult result = bench.Pass();
    benchmark::DoNotOptimize(result);
    if (result.matchOver || ++frames == kTenMinutesAtSpeed9) {
      run.PauseTiming();
      bench.Start();
      frames = 0;
      run.ResumeTiming();
    }
  }
}
BENCHMARK_CAPTURE(BM_Pass, plain, false);
BENCHMARK_CAPTURE(BM_Pass, recorded, true);

// The longest pass: the player misses, the computer scores, the next rally is served.
void BM_PointPass(benchmark::State& run, bool recording) {
  Bench bench(recording);
  bench.Start();
  MatchState missing = bench.state;
  missing.ball.z = 2;
  missing.ball.vz = -4;
  missing.ball.x = 600;
  missing.ball.y = 440;
  missing.scoreLimit = 0;  // no limit ends the match
  long passes = 0;
  for (auto _ : run) {
    bench.state = missing;
    const PassResult result = bench.Pass();
    benchmark::DoNotOptimize(result);
    if (++passes % kTenMinutesAtSpeed9 == 0) {  // a fresh recording every ten minutes' worth
      run.PauseTiming();
      bench.Start();
      run.ResumeTiming();
    }
  }
  if (bench.state.cpu.score == 0) run.SkipWithError("the pass scored no point");
}
BENCHMARK_CAPTURE(BM_PointPass, plain, false);
BENCHMARK_CAPTURE(BM_PointPass, recorded, true);

// The keys of a player who changes what is held every 1 to 40 frames, at random.
class RestlessKeys final : public KeyboardState {
 public:
  void Next() {
    if (--left_ <= 0) {
      left_ = 1 + static_cast<int>(rng_() % 40);
      held_ = static_cast<uint8_t>(rng_());
    }
  }
  bool IsHeld(PlayKey key) const override { return (held_ >> static_cast<unsigned>(key)) & 1u; }

 private:
  std::mt19937 rng_{77};
  int left_ = 0;
  uint8_t held_ = 0;
};

// A match recorded to its end or until Stop after `frames` frames, against the computer, at
// speed 9 unless told otherwise.
struct Recorded {
  Replay replay;
  uint64_t draws = 0;
};

Recorded RecordMatch(bool restless, uint8_t hardCpu, int framesPerDecision, long frames,
                     int16_t speed = 9) {
  MatchState state = SetUp(hardCpu);
  state.options.speed = speed;
  sim::BallFollower follower(state, framesPerDecision);
  RestlessKeys restlessKeys;
  KeyboardState& keys = restless ? static_cast<KeyboardState&>(restlessKeys) : follower;
  UniformRandom random(9);
  for (int i = 0; i < 1000; ++i) random.NextUniform();  // the title and earlier matches drew
  Silence effects;
  testing::FakeClock clock;
  HeadlessView view;
  MatchServices services{keys, random, effects, clock, view};
  MatchRecorder recorder(services, &random);
  recorder.StartMatch(state);
  for (long frame = 1;; ++frame) {
    if (frame == frames) state.gameOver = 1;  // Stop
    follower.Look();
    restlessKeys.Next();
    if (recorder.PlayPass(state).matchOver) break;
  }
  recorder.EndMatch(state);
  return {recorder.Recording(), random.DrawCount()};
}

// The replay of a match stopped after ten minutes at speed 9 (120 000 frames), in bytes.
void ReplaySize(benchmark::State& run, bool restless, uint8_t hardCpu, int framesPerDecision) {
  for (auto _ : run) {
    const Recorded recorded =
        RecordMatch(restless, hardCpu, framesPerDecision, kTenMinutesAtSpeed9);
    const Replay& replay = recorded.replay;
    const std::string text = WriteReplayText(replay);
    run.counters["bytes"] = static_cast<double>(text.size());
    run.counters["frames"] = static_cast<double>(replay.end.frames);
    run.counters["key_runs"] = static_cast<double>(replay.keys.size());
    run.counters["points"] = static_cast<double>(replay.points.size());
    run.counters["draws"] = static_cast<double>(recorded.draws);
    run.counters["bytes_per_frame"] =
        static_cast<double>(text.size()) / static_cast<double>(replay.end.frames);
  }
}
// A player who follows the ball deciding every frame (a machine's pace: the most key changes), or
// every 8 frames (30 decisions a second at speed 9); and a player who holds random keys for 1 to 40
// frames. Against the hard computer a match to 600 ends before ten minutes: see bytes per frame.
BENCHMARK_CAPTURE(ReplaySize, every_frame_normal_cpu, false, 0, 1)->Iterations(1);
BENCHMARK_CAPTURE(ReplaySize, every_frame_hard_cpu, false, 1, 1)->Iterations(1);
BENCHMARK_CAPTURE(ReplaySize, every_8_frames_normal_cpu, false, 0, 8)->Iterations(1);
BENCHMARK_CAPTURE(ReplaySize, every_8_frames_hard_cpu, false, 1, 8)->Iterations(1);
BENCHMARK_CAPTURE(ReplaySize, restless_hard_cpu, true, 1, 1)->Iterations(1);

// The link of a match stopped after `seconds` at `speed` (a frame every 40 - 4 x speed ms), in
// bytes, with the page's address "https://example.org/korvane/" in front.
void LinkSize(benchmark::State& run, int seconds, int16_t speed, bool restless,
              int framesPerDecision) {
  const long frames = seconds * 1000L / FrameDelayMs(speed);
  for (auto _ : run) {
    const Recorded recorded = RecordMatch(restless, 1, framesPerDecision, frames, speed);
    const std::string text = WriteReplayText(recorded.replay);
    const std::string link = MatchLinkOf(text, "https://example.org/korvane/");
    run.counters["link_bytes"] = static_cast<double>(link.size());
    run.counters["replay_bytes"] = static_cast<double>(text.size());
    run.counters["frames"] = static_cast<double>(recorded.replay.end.frames);
  }
}
// The default speed 5 and the fastest, 9; a player who follows the ball deciding 30 times a second
// at speed 9 (every 8 frames), one who decides every frame, and one who holds random keys.
BENCHMARK_CAPTURE(LinkSize, 2s_speed5, 2, 5, false, 8)->Iterations(1);
BENCHMARK_CAPTURE(LinkSize, 60s_speed5, 60, 5, false, 8)->Iterations(1);
BENCHMARK_CAPTURE(LinkSize, 60s_speed5_every_frame, 60, 5, false, 1)->Iterations(1);
BENCHMARK_CAPTURE(LinkSize, 60s_speed5_restless, 60, 5, true, 1)->Iterations(1);
BENCHMARK_CAPTURE(LinkSize, 2s_speed9, 2, 9, false, 8)->Iterations(1);
BENCHMARK_CAPTURE(LinkSize, 60s_speed9, 60, 9, false, 8)->Iterations(1);
BENCHMARK_CAPTURE(LinkSize, 60s_speed9_every_frame, 60, 9, false, 1)->Iterations(1);
BENCHMARK_CAPTURE(LinkSize, 60s_speed9_restless, 60, 9, true, 1)->Iterations(1);

}  // namespace
}  // namespace korvane

BENCHMARK_MAIN();
