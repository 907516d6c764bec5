// Recorded matches played again: the replay gives the recorded match's trace frame for frame,
// through the replay file's text, and a replay that goes another way names the first frame that
// differs.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

#include "engine/court_geometry.h"
#include "engine/headless_view.h"
#include "engine/match_loop.h"
#include "engine/opponents.h"
#include "frontend/replay/replay_text.h"
#include "platform/random_generator.h"
#include "tests/engine/service_fakes.h"
#include "tests/tools/sim/trace_scripts.h"
#include "tools/sim/ball_follower.h"
#include "tools/sim/draw_script.h"
#include "tools/sim/simulator.h"
#include "tools/sim/skilled_player.h"

namespace korvane::sim {
namespace {

// The keys a player who follows the ball holds in a match of these options and this seed: long
// rallies, smashes and reshaping.
std::vector<HeldKeys> FollowerScript(const SimOptions& options, uint64_t seed, long frames) {
  MatchState state;
  state.options = kDefaultOptions;
  state.options.hardCpu = options.hardCpu;
  state.scoreLimit = options.scoreLimit;
  state.loopsLeft = options.loops;
  state.progressiveStep = options.progressiveStep;
  SetMeterBoxes(state);
  BallFollower follower(state);
  UniformRandom random(seed);
  testing::RecordingEffects effects;
  testing::FakeClock clock;
  HeadlessView view;
  MatchServices services{follower, random, effects, clock, view};
  StartMatch(state, services);
  std::vector<HeldKeys> script;
  for (long frame = 0; frame < frames; ++frame) {
    follower.Look();
    HeldKeys held = 0;
    for (unsigned key = 0; key < 8; ++key) {
      if (follower.IsHeld(static_cast<PlayKey>(key)))
        held = static_cast<HeldKeys>(held | 1u << key);
    }
    script.push_back(held);
    if (PlayPass(state, services).matchOver) break;
  }
  return script;
}

// Keys that change every few frames at random, like a restless player.
std::vector<HeldKeys> RestlessScript(std::mt19937& rng, size_t frames) {
  std::vector<HeldKeys> script;
  while (script.size() < frames) {
    const size_t length = 1 + rng() % 40;
    const auto held = static_cast<HeldKeys>(rng() % 256);
    script.insert(script.end(), length, held);
  }
  return script;
}

// What the window's event handling may do between two passes, planned by frame.
struct Interference {
  bool optionChanges = false;
  bool foreignDraws = false;
  bool pauses = false;
  long stopAt = 0;  // Stop before the pass that plays this frame (0: never)
  bool stopWhilePaused = false;
  bool closeInstead = false;
};

std::function<void(MatchState&, long)> Plan(const Interference& plan, UniformRandom* generator) {
  auto pausedPasses = std::make_shared<int>(0);
  return [plan, generator, pausedPasses](MatchState& state, long played) {
    const long next = played + 1;
    if (plan.optionChanges) {
      if (next == 120) state.options.hardCpu = static_cast<uint8_t>(1 - state.options.hardCpu);
      if (next == 200) state.options.speed = 9;
      if (next == 260) state.options.soundsOn = 0;
      if (next == 330) state.options.assistantsOn = 0;
      if (next == 500) state.options.soundsOn = 1;
      if (next == 640) state.options.hardCpu = static_cast<uint8_t>(1 - state.options.hardCpu);
      if (next == 700) state.options.speed = 2;
    }
    if (plan.foreignDraws && generator && next % 97 == 0 && state.paused == 0) {
      for (long i = 0; i <= next % 3; ++i) generator->NextUniform();  // a song pick, say
    }
    if (plan.pauses && (next == 150 || next == 450)) {
      // Paused for three passes; options change and the title draws while it waits.
      if (state.paused == 0 && *pausedPasses == 0) {
        state.paused = 1;
      } else if (++*pausedPasses == 3) {
        state.paused = 0;
        *pausedPasses = 0;
      }
      if (state.paused == 1 && generator) generator->NextUniform();
      if (state.paused == 1) state.options.assistantsOn = 1;
    }
    if (plan.stopAt > 0 && next == plan.stopAt) {
      if (plan.stopWhilePaused) state.paused = 1;
      (plan.closeInstead ? state.quitRequested : state.gameOver) = 1;
    }
  };
}

struct RoundTrip {
  std::string traced;
  std::string replayed;
  Replay recording;
  SimSummary summary;
  ReplayRun run;
};

RoundTrip RecordAndReplay(const SimOptions& options, const std::vector<HeldKeys>& script,
                          uint64_t seed, const Interference& plan, bool listedDraws,
                          const std::vector<HeldKeys>& farScript = {}) {
  RoundTrip trip;
  ScriptedKeys keys(script);
  ScriptedKeys farKeys(farScript);
  UniformRandom generator(seed);
  MatchExtras extras;
  extras.farKeys = &farKeys;
  extras.recording = &trip.recording;
  extras.generator = listedDraws ? nullptr : &generator;
  extras.betweenPasses = Plan(plan, listedDraws ? nullptr : &generator);
  std::ostringstream trace;
  trip.summary = RunMatch(options, keys, generator, trace, extras);
  trip.traced = trace.str();

  // Through the file's text, as the window would save it and korvane-sim read it.
  const ReplayReadResult read = ReadReplayText(WriteReplayText(trip.recording));
  EXPECT_TRUE(read.replay) << read.error;
  if (!read.replay) return trip;
  EXPECT_EQ(*read.replay, trip.recording);
  std::ostringstream replayed;
  trip.run = RunReplay(*read.replay, true, replayed);
  trip.replayed = replayed.str();
  return trip;
}

void ExpectSameTrace(const RoundTrip& trip) {
  ASSERT_FALSE(trip.run.difference)
      << trip.run.difference->frame << ": " << trip.run.difference->what;
  ASSERT_EQ(trip.replayed.size(), trip.traced.size());
  ASSERT_TRUE(trip.replayed == trip.traced);
  EXPECT_EQ(trip.run.summary.frames, trip.summary.frames);
  EXPECT_EQ(trip.run.summary.winner, trip.summary.winner);
}

// Many matches of every kind, against the computer and versus a second person, with and without
// what the window does between passes: the replay gives the recorded trace byte for byte and ends
// as recorded.
TEST(ReplayRoundTrip, ManyMatchesReplayToTheSameTrace) {
  std::mt19937 rng(1109);
  int withPoints = 0;
  int withSmashes = 0;
  int withChanges = 0;
  int versusWithPoints = 0;
  for (int match = 0; match < 40; ++match) {
    SimOptions options;
    options.trace = true;
    options.hardCpu = static_cast<uint8_t>(rng() % 2);
    options.progressiveStep = static_cast<int16_t>(rng() % 4);
    if (rng() % 2) {
      options.scoreLimit = static_cast<int16_t>(10 + rng() % 80);
    } else {
      options.scoreLimit = -1;
      options.loops = static_cast<int16_t>(200 + rng() % 1500);
    }
    options.maxFrames = 2500;
    const uint64_t seed = rng();
    const auto script =
        match % 3 == 0 ? RestlessScript(rng, 2500) : FollowerScript(options, seed, 2500);
    Interference plan;
    plan.optionChanges = match % 2 == 1;
    plan.foreignDraws = match % 4 >= 2;
    plan.pauses = match % 5 == 1;
    if (match % 6 == 5) {
      plan.stopAt = 180 + static_cast<long>(rng() % 400);
      plan.stopWhilePaused = match % 12 == 11;
      plan.closeInstead = match % 18 == 17;
    }
    const bool listed = match % 10 == 7;
    options.versus = match % 5 == 3;
    const auto farScript = options.versus ? RestlessScript(rng, 2500) : std::vector<HeldKeys>();
    SCOPED_TRACE("match " + std::to_string(match));
    const RoundTrip trip = RecordAndReplay(options, script, seed, plan, listed, farScript);
    ASSERT_NO_FATAL_FAILURE(ExpectSameTrace(trip));
    EXPECT_EQ(trip.recording.versus, options.versus ? VersusSide::Local : VersusSide::None);
    EXPECT_EQ(trip.traced.find("\"keys2\"") != std::string::npos, options.versus);
    versusWithPoints += options.versus && !trip.recording.points.empty();
    withPoints += !trip.recording.points.empty();
    withSmashes += trip.traced.find("Ballhit3") != std::string::npos;
    withChanges += trip.traced.find("\"options\":{") != std::string::npos;
  }
  // The table covers what it claims to.
  EXPECT_GE(withPoints, 20);
  EXPECT_GE(withSmashes, 20);
  EXPECT_GE(withChanges, 10);
  EXPECT_GE(versusWithPoints, 5);
}

// Matches against every tour opponent, with and without a limit of its own, played by the scripted
// player of each skill with what the window does between passes: the replay gives the recorded
// trace byte for byte, and a match that the opponent's limit ended was lost whatever the scores.
TEST(ReplayRoundTrip, OpponentMatchesReplayToTheSameTrace) {
  int endedByTheLimit = 0;
  for (int number = 1; number <= kOpponentCount; ++number) {
    SimOptions options;
    options.trace = true;
    options.opponent = static_cast<uint8_t>(number);
    options.scoreLimit = 50;
    options.farScoreLimit = number % 2 == 1 ? int16_t{20} : int16_t{0};
    options.followSkill = std::string(PlayerSkills()[static_cast<size_t>(number) % 3].name);
    options.seed = 500 + static_cast<uint64_t>(number);
    options.maxFrames = 6000;
    Interference plan;
    plan.optionChanges = number % 3 == 0;
    plan.foreignDraws = number % 4 == 1;
    plan.pauses = number == 5;
    const std::string name(OpponentNumbered(number)->name);
    SCOPED_TRACE(name);
    const RoundTrip trip = RecordAndReplay(options, {}, *options.seed, plan, number == 7);
    ASSERT_NO_FATAL_FAILURE(ExpectSameTrace(trip));
    EXPECT_EQ(trip.recording.opponent, number);
    EXPECT_EQ(trip.recording.farScoreLimit, options.farScoreLimit);
    EXPECT_NE(trip.traced.find("\"opponent\":\"" + name + "\""), std::string::npos);
    if (options.farScoreLimit > 0 && trip.recording.end.cpuScore >= options.farScoreLimit) {
      ++endedByTheLimit;
      EXPECT_EQ(trip.recording.end.how, MatchEndKind::Lost);
    }
  }
  EXPECT_GE(endedByTheLimit, 1);
}

SimOptions LoopGame(int16_t loops) {
  SimOptions options;
  options.trace = true;
  options.scoreLimit = -1;
  options.loops = loops;
  options.hardCpu = 1;
  return options;
}

// How a match ended, and the frame where an end was asked for, is recorded as it happened.
TEST(ReplayRoundTrip, EndsAreRecordedAsTheyHappened) {
  struct Case {
    const char* name;
    Interference plan;
    MatchEndKind how;
    long frames;
    int64_t requestFrame;  // 0: no request
  };
  const Case cases[] = {
      {"loop count", {}, MatchEndKind::Tied, 900, 0},
      {"stop", {.stopAt = 300}, MatchEndKind::Stopped, 300, 300},
      {"stop while paused",
       {.stopAt = 300, .stopWhilePaused = true},
       MatchEndKind::Stopped,
       299,
       300},
      {"close", {.stopAt = 42, .closeInstead = true}, MatchEndKind::Closed, 42, 42},
      {"close while paused",
       {.stopAt = 1, .stopWhilePaused = true, .closeInstead = true},
       MatchEndKind::Closed,
       0,
       1},
  };
  const SimOptions options = LoopGame(900);
  const auto script = FollowerScript(options, 99, 900);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RoundTrip trip = RecordAndReplay(options, script, 99, c.plan, false);
    ASSERT_NO_FATAL_FAILURE(ExpectSameTrace(trip));
    EXPECT_EQ(trip.recording.end.how, c.how);
    EXPECT_EQ(trip.recording.end.frames, c.frames);
    int64_t requestFrame = 0;
    for (const MatchChange& change : trip.recording.changes) {
      if (change.kind == ChangeKind::EndRequest) requestFrame = change.frame;
    }
    EXPECT_EQ(requestFrame, c.requestFrame);
  }
}

// The draws another part of the game took between passes are recorded as skips at their frame.
TEST(ReplayRoundTrip, ForeignDrawsAreSkippedAtTheirFrame) {
  Interference plan;
  plan.foreignDraws = true;
  const SimOptions options = LoopGame(300);
  const RoundTrip trip = RecordAndReplay(options, {}, 5, plan, false);
  ASSERT_NO_FATAL_FAILURE(ExpectSameTrace(trip));
  const std::vector<MatchChange> want = {{97, ChangeKind::SkipDraws, 2},
                                         {194, ChangeKind::SkipDraws, 3},
                                         {291, ChangeKind::SkipDraws, 1}};
  EXPECT_EQ(trip.recording.changes, want);
}

// Without the foreign draws' skips the replay goes another way: the skips matter.
TEST(ReplayDifferences, MissingSkipsShowAsADifference) {
  Interference plan;
  plan.foreignDraws = true;
  SimOptions options;
  options.trace = true;
  options.scoreLimit = 40;
  options.hardCpu = 1;
  options.maxFrames = 5000;
  const RoundTrip trip = RecordAndReplay(options, FollowerScript(options, 8, 5000), 8, plan, false);
  ASSERT_NO_FATAL_FAILURE(ExpectSameTrace(trip));
  Replay changed = trip.recording;
  std::erase_if(changed.changes,
                [](const MatchChange& c) { return c.kind == ChangeKind::SkipDraws; });
  std::ostringstream unused;
  const ReplayRun run = RunReplay(changed, false, unused);
  ASSERT_TRUE(run.difference);
  EXPECT_LE(run.difference->frame, trip.recording.end.frames);
}

// The keys and draws of a trace, as the --keys and --draws files would hold them.
std::pair<std::vector<HeldKeys>, std::vector<double>> ScriptsOfTrace(const std::string& trace) {
  return {KeysOfTrace(trace), DrawsOfTrace(trace)};
}

// A replay's trace fed back as keys and draws gives the same trace: for a match that ended by its
// limit, and for one stopped in a played frame with --max-frames at its last frame.
TEST(ReplayRoundTrip, TraceOfAReplayFeedsBackThroughKeysAndDraws) {
  for (const long stopAt : {0L, 250L}) {
    SimOptions options;
    options.trace = true;
    options.hardCpu = 1;
    options.progressiveStep = 2;
    options.scoreLimit = 30;
    options.maxFrames = 20000;
    Interference plan;
    plan.stopAt = stopAt;
    const RoundTrip trip =
        RecordAndReplay(options, FollowerScript(options, 77, 20000), 77, plan, false);
    ASSERT_NO_FATAL_FAILURE(ExpectSameTrace(trip));
    auto [keyScript, drawList] = ScriptsOfTrace(trip.replayed);
    ScriptedKeys keys(keyScript);
    ScriptedDraws draws(drawList);
    if (stopAt > 0) options.maxFrames = stopAt;
    std::ostringstream fedBack;
    RunMatch(options, keys, draws, fedBack);
    EXPECT_TRUE(fedBack.str() == trip.replayed) << "stop at " << stopAt;
    EXPECT_GT(trip.recording.end.frames, 200);
  }
}

Replay RecordedScoreGame() {
  SimOptions options;
  options.scoreLimit = 60;
  options.hardCpu = 1;
  options.progressiveStep = 1;
  const auto script = FollowerScript(options, 31, 20000);
  ScriptedKeys keys(script);
  UniformRandom generator(31);
  Replay recording;
  MatchExtras extras;
  extras.recording = &recording;
  extras.generator = &generator;
  std::ostringstream unused;
  RunMatch(options, keys, generator, unused, extras);
  return recording;
}

// A replay that goes another way than its recording names the first frame where it did.
TEST(ReplayDifferences, NameTheFirstFrameThatDiffers) {
  const Replay recorded = RecordedScoreGame();
  ASSERT_GE(recorded.points.size(), 3u);
  ASSERT_EQ(recorded.end.how, MatchEndKind::Lost);
  const int64_t last = recorded.end.frames;
  const int64_t second = recorded.points[1].frame;

  struct Case {
    const char* name;
    std::function<void(Replay&)> change;
    int64_t frame;
    const char* says;
  };
  const Case cases[] = {
      {"the point went to the other side",
       [](Replay& r) { r.points[1].playerWon = !r.points[1].playerWon; }, second,
       "the recorded match gave the point to"},
      {"a point is missing from the recording",
       [](Replay& r) { r.points.erase(r.points.begin() + 1); }, second,
       "a point the recorded one did not"},
      {"a point too many in the recording",
       [second](Replay& r) {
         r.points.insert(r.points.begin() + 1, {second - 1, true});
       },
       second - 1, "a point the replayed one did not"},
      {"the recording ends later",
       [](Replay& r) {
         r.end.frames += 10;
         r.keys.push_back({0, 10});
       },
       last, "the replayed match ended after frame"},
      {"the recording ends earlier",
       [last](Replay& r) {
         r.end.frames -= 1;
         r.keys.back().frames -= 1;
         if (r.keys.back().frames == 0) r.keys.pop_back();
         if (r.points.back().frame == last) r.points.pop_back();
       },
       last - 1, "the replayed one goes on"},
      {"other final scores", [](Replay& r) { r.end.cpuScore += 1; }, last, "the recorded one 0 to"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Replay changed = recorded;
    c.change(changed);
    std::ostringstream unused;
    const ReplayRun run = RunReplay(changed, false, unused);
    ASSERT_TRUE(run.difference);
    EXPECT_EQ(run.difference->frame, c.frame);
    EXPECT_NE(run.difference->what.find(c.says), std::string::npos) << run.difference->what;
  }
  std::ostringstream unused;
  EXPECT_FALSE(RunReplay(recorded, false, unused).difference);
}

// Other keys than recorded change the match, and the replay finds it.
TEST(ReplayDifferences, OtherKeysLeadToAnotherMatch) {
  Replay changed = RecordedScoreGame();
  changed.keys = {{KeyBit(PlayKey::Left), changed.end.frames}};
  std::ostringstream unused;
  const ReplayRun run = RunReplay(changed, false, unused);
  ASSERT_TRUE(run.difference);
  EXPECT_LE(run.difference->frame, changed.points.front().frame);
}

// In a versus match the far person's keys are the match's input as much as the player's: a far
// person standing in the middle returns the balls along the centre line; one stepping left all the
// time misses them, and the replay finds the difference.
TEST(ReplayDifferences, OtherFarKeysLeadToAnotherMatch) {
  SimOptions options;
  options.versus = true;
  options.scoreLimit = 30;
  std::mt19937 rng(41);
  ScriptedKeys keys(RestlessScript(rng, 20000));
  ScriptedKeys farKeys({});
  UniformRandom generator(41);
  Replay recording;
  MatchExtras extras;
  extras.recording = &recording;
  extras.generator = &generator;
  extras.farKeys = &farKeys;
  std::ostringstream unused;
  RunMatch(options, keys, generator, unused, extras);
  ASSERT_EQ(recording.versus, VersusSide::Local);
  ASSERT_EQ(recording.farKeys, (std::vector<KeyRun>{{0, recording.end.frames}}));
  EXPECT_FALSE(RunReplay(recording, false, unused).difference);

  Replay changed = recording;
  changed.farKeys = {{KeyBit(PlayKey::Left), changed.end.frames}};
  const ReplayRun run = RunReplay(changed, false, unused);
  ASSERT_TRUE(run.difference);
  EXPECT_LE(run.difference->frame, recording.end.frames);
}

}  // namespace
}  // namespace korvane::sim
