// Plays one match headless with the engine's own pass, no window and no waits.
#include "tools/sim/simulator.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/court_geometry.h"
#include "engine/headless_view.h"
#include "engine/match_loop.h"
#include "frontend/match_play.h"
#include "frontend/replay/match_plays.h"
#include "frontend/replay/match_recorder.h"
#include "tools/sim/skilled_player.h"
#include "tools/sim/trace_writer.h"

namespace korvane::sim {

namespace {

// Passes draws through and, while recording (for the trace), keeps the ones made since the last
// Take.
class RecordingRandom final : public RandomSource {
 public:
  // Both flags and the source are fixed at construction; the source is held by reference and must
  // outlive this wrapper, and with recording off every draw passes straight through and Take
  // always returns an empty list.
  RecordingRandom(RandomSource& source, bool recording) : source_(source), recording_(recording) {}
  double NextUniform() override {
    const double value = source_.NextUniform();
    if (recording_) drawn_.push_back(value);
    return value;
  }
  // std::exchange returns the draws gathered since the previous Take and leaves the list empty, so
  // each trace line carries only the draws of its own step.
  std::vector<double> Take() { return std::exchange(drawn_, {}); }

 private:
  RandomSource& source_;
  bool recording_;
  std::vector<double> drawn_;
};

// Plays no sound at all: PlayEffect only keeps the effect's name, and only while recording, so a
// headless match stays silent and the trace can list what would have played.
class RecordingEffects final : public EffectPlayer {
 public:
  explicit RecordingEffects(bool recording) : recording_(recording) {}
  void PlayEffect(std::string_view name) override {
    if (recording_) played_.emplace_back(name);
  }
  // Hands over the names gathered since the previous Take and starts a fresh list, as
  // RecordingRandom::Take does for draws.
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

// The services of a headless match around its keys, draws and clock, watched for the trace.
struct HeadlessServices {
  // Members are built in declaration order, so draws, effects and view all exist before services
  // is built with references to them; moving services above them would hand it references to
  // unbuilt objects.
  HeadlessServices(KeyboardState& keys, KeyboardState* farKeys, RandomSource& random,
                   TickSource& clock, bool traced)
      : draws(random, traced), effects(traced), services{keys,  draws, effects,
                                                         clock, view,  farKeys} {}
  RecordingRandom draws;
  RecordingEffects effects;
  HeadlessView view;
  MatchServices services;
};

// A recorded match played again, its services watched for the trace.
class ReplayerSteps final : public MatchPlay {
 public:
  // Forwards each step to the replayer with the same services every time; both are held by
  // reference and must outlive this object.
  ReplayerSteps(MatchReplayer& replayer, MatchServices& services)
      : replayer_(replayer), services_(services) {}
  void Start(MatchState& state) override { replayer_.StartMatch(state, services_); }
  PassResult Pass(MatchState& state) override { return replayer_.PlayPass(state, services_); }
  void End(MatchState& state) override { replayer_.EndMatch(state, services_); }

 private:
  MatchReplayer& replayer_;
  MatchServices& services_;
};

// PlayLoop calls beforeFrame and betweenPasses only when they are set, but calls keysOfFrame on
// every played frame of a traced match and farKeysOfFrame on those of a traced versus match, so
// those two must be set whenever tracing is on.
struct LoopSettings {
  bool traced = false;
  int64_t maxFrames = kDefaultMaxFrames;
  std::function<HeldKeys()> keysOfFrame;
  std::function<HeldKeys()> farKeysOfFrame;  // in a versus match
  std::function<void(long framesPlayed)> beforeFrame;
  std::function<void(MatchState&, long framesPlayed)> betweenPasses;
};

// Only these four fields count: a change to any other Options field adds no "options" field to the
// trace.
bool SameOptions(const Options& a, const Options& b) {
  return a.hardCpu == b.hardCpu && a.speed == b.speed && a.soundsOn == b.soundsOn &&
         a.assistantsOn == b.assistantsOn;
}

// Starts the match, writes the start line with the draws made while starting, then passes until
// one reports the match over, tracing each played frame, and finally ends the match and reads the
// result from the view.
SimSummary PlayLoop(MatchState& state, HeadlessServices& headless, MatchPlay& steps,
                    const LoopSettings& settings, std::ostream& trace) {
  steps.Start(state);
  if (settings.traced) WriteStartLine(trace, state, headless.draws.Take());

  SimSummary summary;
  Options tracedOptions = state.options;
  long rallyFrames = 0;
  std::size_t pointsShown = 0;
  for (bool over = false; !over;) {
    // Runs before the frame cap is checked, so the cap applies to whatever state the callback
    // leaves.
    if (settings.betweenPasses) settings.betweenPasses(state, summary.frames);
    // summary.frames counts frames already played, so the flag goes up on the pass that would play
    // frame maxFrames; with maxFrames 1000 it is set when 999 frames are done, and with maxFrames
    // 1 or less on the very first pass.
    if (summary.frames + 1 >= settings.maxFrames) state.gameOver = 1;  // as Stop would
    if (settings.beforeFrame) settings.beforeFrame(summary.frames);
    const PassResult result = steps.Pass(state);
    over = result.matchOver;
    // A pass that played no frame adds nothing to the counts and writes no line; the draws and
    // effects it made stay gathered and appear on the next frame's line.
    if (!result.framePlayed) continue;
    ++summary.frames;
    ++rallyFrames;
    const char* point = nullptr;
    // A point shows up as growth of the view's list since the previous frame, and the newest entry
    // tells which side won it.
    if (headless.view.points.size() > pointsShown) {
      pointsShown = headless.view.points.size();
      point = headless.view.points.back().playerWon ? "player" : "cpu";
    }
    // A point closes the rally: with points after 120 and then 80 frames, rallies becomes 2 and
    // longestRally 120.
    if (point) {
      ++summary.rallies;
      summary.longestRally = std::max(summary.longestRally, rallyFrames);
      rallyFrames = 0;
    }
    if (settings.traced) {
      // Compared against the options at the previous played frame, so a change made between passes
      // is marked on the first frame after it only.
      const bool optionsChanged = !SameOptions(state.options, tracedOptions);
      tracedOptions = state.options;
      std::optional<std::string> farKeys;
      // The far keys are read only in a versus match, which is why farKeysOfFrame may be left
      // unset otherwise.
      if (state.versus == 1) farKeys = KeyNames(settings.farKeysOfFrame());
      WriteFrameLine(trace, state,
                     {summary.frames, KeyNames(settings.keysOfFrame()), std::move(farKeys),
                      headless.draws.Take(), headless.effects.Take(), point,
                      optionsChanged ? &state.options : nullptr});
    }
  }
  // A match that stops mid-rally still counts that rally; one that ends right on a point adds
  // nothing here.
  if (rallyFrames > 0) {
    ++summary.rallies;
    summary.longestRally = std::max(summary.longestRally, rallyFrames);
  }
  steps.End(state);
  summary.playerScore = state.player.score;
  summary.cpuScore = state.cpu.score;
  // Requires End to have given the view at least one end entry, since back() is read without a
  // check.
  summary.winner = headless.view.ends.back().winner;
  summary.timeSpent = headless.view.ends.back().timeSpent;
  if (settings.traced) WriteEndLine(trace, state, summary.winner, summary.frames);
  return summary;
}

// Starts from kDefaultOptions, so hardCpu is the only option the command line changes;
// SetMeterBoxes runs after the limits are in place.
void SetUpMatch(MatchState& state, const SimOptions& options) {
  state.options = kDefaultOptions;
  state.options.hardCpu = options.hardCpu;
  state.opponent = options.opponent;
  state.farScoreLimit = options.farScoreLimit;
  state.scoreLimit = options.scoreLimit;
  state.loopsLeft = options.loops;
  state.progressiveStep = options.progressiveStep;
  SetMeterBoxes(state);
}

}  // namespace

SimSummary RunMatch(const SimOptions& options, ScriptedKeys& keys, RandomSource& random,
                    std::ostream& trace, const MatchExtras& extras) {
  MatchState state;
  SetUpMatch(state, options);
  StillClock clock;
  ScriptedKeys nothingHeld({});
  ScriptedKeys* farKeys = nullptr;
  // A versus match without scripted far keys gets an empty script, so the far side holds nothing;
  // nothingHeld lives on this stack frame for the whole match.
  if (options.versus) farKeys = extras.farKeys ? extras.farKeys : &nothingHeld;
  // The player who follows the ball judges with mistakes of its own, seeded from the match's seed.
  std::optional<SkilledPlayer> follower;
  if (options.followSkill) {
    // The skill name is dereferenced unchecked, so it must be one PlayerSkillNamed knows; with no
    // seed given the mistakes are seeded with 0.
    follower.emplace(state, *PlayerSkillNamed(*options.followSkill), options.seed.value_or(0));
  }
  // With a follower, the engine reads its keys instead of the script's, though the script is still
  // stepped every frame.
  KeyboardState& playerKeys = follower ? static_cast<KeyboardState&>(*follower) : keys;
  HeadlessServices headless(playerKeys, farKeys, random, clock, options.trace);
  EngineMatch engine(headless.services);
  std::optional<RecordedMatch> recorder;
  if (extras.recording) recorder.emplace(headless.services, extras.generator);
  // When recording, the recorder drives the match in place of the engine directly.
  MatchPlay& steps = recorder ? static_cast<MatchPlay&>(*recorder) : engine;

  LoopSettings settings;
  settings.traced = options.trace;
  settings.maxFrames = options.maxFrames;
  settings.keysOfFrame = [&keys, &follower] {
    return follower ? follower->Held() : keys.Current();
  };
  settings.farKeysOfFrame = [farKeys] { return farKeys ? farKeys->Current() : HeldKeys{0}; };
  // The follower looks at the state the last pass left, then each script moves to the entry
  // numbered by frames played, so the first frame reads entry 0 and a pass that plays no frame
  // reads the same entry again.
  settings.beforeFrame = [&keys, &follower, farKeys](long framesPlayed) {
    if (follower) follower->Look();
    keys.SetFrame(static_cast<size_t>(framesPlayed));
    if (farKeys) farKeys->SetFrame(static_cast<size_t>(framesPlayed));
  };
  settings.betweenPasses = extras.betweenPasses;
  const SimSummary summary = PlayLoop(state, headless, steps, settings, trace);
  // The finished recording is copied out only after the match has ended.
  if (recorder) *extras.recording = recorder->Recording();
  return summary;
}

ReplayRun RunReplay(const Replay& replay, bool traced, std::ostream& trace) {
  MatchState state;
  state.options = kDefaultOptions;
  SetMeterBoxes(state);
  MatchReplayer replayer(replay, ClosedMatchEnd::ByQuit);
  // Keys, far keys, draws and clock all come from the replayer, so the match sees only what was
  // recorded.
  HeadlessServices headless(replayer.Keys(), replayer.FarKeys(), replayer.Draws(), replayer.Clock(),
                            traced);
  ReplayerSteps steps(replayer, headless.services);

  LoopSettings settings;
  settings.traced = traced;
  settings.maxFrames = std::numeric_limits<int64_t>::max();  // the replay ends where it ended
  settings.keysOfFrame = [&replayer] { return replayer.KeysOfLastFrame(); };
  settings.farKeysOfFrame = [&replayer] { return replayer.FarKeysOfLastFrame(); };
  ReplayRun run;
  run.summary = PlayLoop(state, headless, steps, settings, trace);
  // Nothing here means the replay ended as recorded.
  run.difference = replayer.FirstDifference();
  return run;
}

std::string SummaryLine(const SimSummary& s) {
  return "scores P" + std::to_string(s.playerScore) + " C" + std::to_string(s.cpuScore) +
         ", winner " + s.winner + ", frames " + std::to_string(s.frames) + ", rallies " +
         std::to_string(s.rallies) + ", longest rally " + std::to_string(s.longestRally) +
         " frames";
}

}  // namespace korvane::sim
