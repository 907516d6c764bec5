// Plays one match headless with the engine's own pass, no window and no waits.
#include "tools/sim/simulator.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/court_geometry.h"
#include "engine/match_loop.h"
#include "tools/sim/trace_writer.h"

namespace korvane::sim {

namespace {

// Passes draws through and, while recording (for the trace), keeps the ones made since the last
// Take.
class RecordingRandom final : public RandomSource {
 public:
  RecordingRandom(RandomSource& source, bool recording) : source_(source), recording_(recording) {}
  double NextUniform() override {
    const double value = source_.NextUniform();
    if (recording_) drawn_.push_back(value);
    return value;
  }
  std::vector<double> Take() { return std::exchange(drawn_, {}); }

 private:
  RandomSource& source_;
  bool recording_;
  std::vector<double> drawn_;
};

class RecordingEffects final : public EffectPlayer {
 public:
  explicit RecordingEffects(bool recording) : recording_(recording) {}
  void PlayEffect(std::string_view name) override {
    if (recording_) played_.emplace_back(name);
  }
  std::vector<std::string> Take() { return std::exchange(played_, {}); }

 private:
  bool recording_;
  std::vector<std::string> played_;
};

// A clock that stands still: a headless match takes no time.
class StillClock final : public TickSource {
 public:
  uint32_t TickCount() const override { return 0; }
};

// The window's side of a headless match: remembers points and the statistics.
class HeadlessView final : public MatchView {
 public:
  void ShowScoreLine(const std::string&) override {}
  void ShowLoopLine(const std::string&) override {}
  void DrawFrame(const MatchState&) override {}
  void FlashPoint(const DepthFrame&, bool playerWon) override {
    point_ = playerWon ? "player" : "cpu";
  }
  void ShowMatchEnd(const MatchStatistics& statistics) override { winner = statistics.winner; }
  const char* TakePoint() { return std::exchange(point_, nullptr); }
  std::string winner;

 private:
  const char* point_ = nullptr;
};

void SetUpMatch(MatchState& state, const SimOptions& options) {
  state.options = kDefaultOptions;
  state.options.hardCpu = options.hardCpu;
  state.scoreLimit = options.scoreLimit;
  state.loopsLeft = options.loops;
  state.progressiveStep = options.progressiveStep;
  SetMeterBoxes(state);
}

}  // namespace

SimSummary RunMatch(const SimOptions& options, ScriptedKeys& keys, RandomSource& random,
                    std::ostream& trace) {
  MatchState state;
  SetUpMatch(state, options);
  RecordingRandom draws(random, options.trace);
  RecordingEffects effects(options.trace);
  StillClock clock;
  HeadlessView view;
  MatchServices services{keys, draws, effects, clock, view};

  StartMatch(state, services);
  if (options.trace) WriteStartLine(trace, state, draws.Take());

  SimSummary summary;
  long rallyFrames = 0;
  for (bool over = false; !over;) {
    if (summary.frames + 1 >= options.maxFrames) state.gameOver = 1;  // as Stop would
    keys.SetFrame(static_cast<size_t>(summary.frames));
    over = PlayPass(state, services).matchOver;
    ++summary.frames;
    ++rallyFrames;
    const char* point = view.TakePoint();
    if (point) {
      ++summary.rallies;
      summary.longestRally = std::max(summary.longestRally, rallyFrames);
      rallyFrames = 0;
    }
    if (options.trace) {
      WriteFrameLine(
          trace, state,
          {summary.frames, KeyNames(keys.Current()), draws.Take(), effects.Take(), point});
    }
  }
  if (rallyFrames > 0) {
    ++summary.rallies;
    summary.longestRally = std::max(summary.longestRally, rallyFrames);
  }
  EndMatch(state, services);
  summary.playerScore = state.player.score;
  summary.cpuScore = state.cpu.score;
  summary.winner = view.winner;
  if (options.trace) WriteEndLine(trace, state, summary.winner, summary.frames);
  return summary;
}

std::string SummaryLine(const SimSummary& s) {
  return "scores P" + std::to_string(s.playerScore) + " C" + std::to_string(s.cpuScore) +
         ", winner " + s.winner + ", frames " + std::to_string(s.frames) + ", rallies " +
         std::to_string(s.rallies) + ", longest rally " + std::to_string(s.longestRally) +
         " frames";
}

}  // namespace korvane::sim
