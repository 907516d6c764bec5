// The recorder sees a match as it was played: the keys the frame read, the generator before the
// serve, the clock reading the statistics used.
#include "frontend/replay/match_recorder.h"

#include <gtest/gtest.h>

#include "engine/court_geometry.h"
#include "engine/headless_view.h"
#include "tests/engine/service_fakes.h"

namespace korvane {
namespace {

MatchState ScoreGameTo10() {
  MatchState state;
  state.options = kDefaultOptions;
  state.scoreLimit = 10;
  state.loopsLeft = -1;
  SetMeterBoxes(state);
  return state;
}

// The player holds left and smash from the serve and misses the ball at frame 96: the point's new
// rally clears the smash flag, but the recording keeps the keys the frame read.
TEST(MatchRecorder, KeepsTheKeysTheFrameReadThroughAPoint) {
  MatchState state = ScoreGameTo10();
  testing::HeldKeys keys;
  keys.held = {PlayKey::Left, PlayKey::Smash};
  UniformRandom random(12);
  while (true) {  // a generator whose first draw serves towards the player
    UniformRandom probe = random;
    if (probe.NextUniform() < 0.5) break;
    random.NextUniform();
  }
  testing::RecordingEffects effects;
  testing::FakeClock clock;
  HeadlessView view;
  MatchServices services{keys, random, effects, clock, view};
  MatchRecorder recorder(services, &random, "9.9");
  const uint64_t drawnBefore = random.DrawCount();
  recorder.StartMatch(state);
  while (!recorder.PlayPass(state).matchOver) {
  }
  ASSERT_EQ(state.player.keySmash, 0);  // cleared by the new rally
  recorder.EndMatch(state);

  const Replay& replay = recorder.Recording();
  EXPECT_EQ(replay.gameVersion, "9.9");
  // The generator as it stood before the serve: its seed and the draws it had made.
  EXPECT_EQ(replay.generatorSeed, (SeededGenerator{12, drawnBefore}));
  EXPECT_TRUE(replay.generatorState.empty());
  EXPECT_EQ(replay.keys,
            (std::vector<KeyRun>{{KeyBit(PlayKey::Left) | KeyBit(PlayKey::Smash), 96}}));
  EXPECT_EQ(replay.points, (std::vector<RecordedPoint>{{96, false}}));
  EXPECT_EQ(replay.end, (MatchEnd{MatchEndKind::Lost, 96, 0, 10, 0}));
}

// The time spent is the clock reading EndMatch made, so playback shows the same statistics.
TEST(MatchRecorder, KeepsTheTimeTheStatisticsShowed) {
  MatchState state = ScoreGameTo10();
  testing::HeldKeys keys;
  UniformRandom random(5);
  testing::RecordingEffects effects;
  testing::FakeClock clock;
  clock.now = 4294967000u;  // the tick count wraps during the match
  HeadlessView view;
  MatchServices services{keys, random, effects, clock, view};
  MatchRecorder recorder(services, nullptr);
  recorder.StartMatch(state);
  state.gameOver = 1;  // Stop before the first pass, which still plays its frame
  EXPECT_TRUE(recorder.PlayPass(state).matchOver);
  clock.now = 125104u;
  recorder.EndMatch(state);
  EXPECT_EQ(view.ends.back().timeSpent, "2min 5s");
  EXPECT_EQ(recorder.Recording().end.elapsedMs, 125400u);
  EXPECT_EQ(recorder.Recording().end.how, MatchEndKind::Stopped);
  EXPECT_EQ(recorder.Recording().gameVersion, std::string(kGameVersion));
  EXPECT_EQ(recorder.Recording().end.frames, 1);
  // Without a generator the draws are listed: the serve's and those of the one frame.
  const std::vector<double>& draws = recorder.Recording().draws;
  EXPECT_GE(draws.size(), 2u);
  UniformRandom same(5);
  for (const double draw : draws) EXPECT_EQ(draw, same.NextUniform());
  EXPECT_TRUE(recorder.Recording().generatorState.empty());
}

// A generator whose seed is not known (one restored from a saved state) is kept as its whole state.
TEST(MatchRecorder, KeepsAGeneratorWithoutItsSeedWhole) {
  MatchState state = ScoreGameTo10();
  testing::HeldKeys keys;
  UniformRandom random = *UniformRandom::Restored(UniformRandom(9).SavedState());
  random.NextUniform();
  testing::RecordingEffects effects;
  testing::FakeClock clock;
  HeadlessView view;
  MatchServices services{keys, random, effects, clock, view};
  MatchRecorder recorder(services, &random);
  const std::string before = random.SavedState();
  recorder.StartMatch(state);
  EXPECT_EQ(recorder.Recording().generatorState, before);
  EXPECT_FALSE(recorder.Recording().generatorSeed);
}

// A versus match records the far person's keys beside the player's, frame by frame, and the side
// the recording game played; a match against the computer records neither.
TEST(MatchRecorder, RecordsBothPeoplesKeysInAVersusMatch) {
  for (const VersusSide side : {VersusSide::None, VersusSide::Local, VersusSide::Guest}) {
    MatchState state = ScoreGameTo10();
    testing::HeldKeys keys;
    testing::HeldKeys farKeys;
    UniformRandom random(3);
    testing::RecordingEffects effects;
    testing::FakeClock clock;
    HeadlessView view;
    MatchServices services{keys, random, effects, clock, view};
    if (side != VersusSide::None) services.farKeys = &farKeys;
    MatchRecorder recorder(services, &random);
    if (side == VersusSide::Guest) recorder.SetVersusSide(VersusSide::Guest);
    recorder.StartMatch(state);
    keys.held = {PlayKey::Up};
    farKeys.held = {PlayKey::Right, PlayKey::Boost};
    for (int frame = 0; frame < 5; ++frame) recorder.PlayPass(state);
    farKeys.held = {};
    for (int frame = 0; frame < 3; ++frame) recorder.PlayPass(state);
    state.gameOver = 1;
    recorder.PlayPass(state);
    recorder.EndMatch(state);

    const Replay& replay = recorder.Recording();
    SCOPED_TRACE(VersusSideName(side));
    EXPECT_EQ(replay.versus, side);
    EXPECT_EQ(replay.keys, (std::vector<KeyRun>{{KeyBit(PlayKey::Up), 9}}));
    if (side == VersusSide::None) {
      EXPECT_TRUE(replay.farKeys.empty());
    } else {
      EXPECT_EQ(replay.farKeys, (std::vector<KeyRun>{
                                    {KeyBit(PlayKey::Right) | KeyBit(PlayKey::Boost), 5}, {0, 4}}));
      EXPECT_EQ(state.cpu.centerX, 320 + 5 * 8);
    }
  }
}

}  // namespace
}  // namespace korvane
