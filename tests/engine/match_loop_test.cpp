// The match rules: start, points and serves, limits, loop countdown, pause, delay, end statistics.
#include "engine/match_loop.h"

#include <gtest/gtest.h>

#include "engine/court_geometry.h"
#include "engine/headless_view.h"
#include "engine/opponents.h"
#include "fakes.h"

namespace korvane {
namespace {

using testing::FakeClock;
using testing::HeldKeys;
using testing::RecordingEffects;
using testing::ScriptedRandom;

class MatchLoopTest : public ::testing::Test {
 protected:
  MatchLoopTest() {
    state.options = kDefaultOptions;
    SetMeterBoxes(state);
  }
  void Start(int scoreLimit, int loops, double serveDraw = 0.7) {
    state.scoreLimit = static_cast<int16_t>(scoreLimit);
    state.loopsLeft = static_cast<int16_t>(loops);
    random.Add(serveDraw);
    StartMatch(state, services);
  }
  // Puts the ball one frame from a miss at the player's end (the computer gains the point).
  void SetUpPlayerMiss() {
    state.ball = {20, 20, 1, 0, 0, -2, 0, 0, 0};
    random.Add(0.5);  // the computer's second thoughts
  }
  // Puts the ball one frame from a miss at the computer's end (the player gains the point).
  void SetUpComputerMiss() {
    state.ball = {20, 20, 191, 0, 0, 2, 0, 0, 0};
    random.Add(0.99);  // smash decision
    random.Add(0.5);   // second thoughts
  }
  void QuietFrame() {
    state.ball = {320, 240, 96, 0, 0, -1, 0, 0, 0};
    random.Add(0.5);
  }
  MatchState state;
  HeldKeys keys;
  HeldKeys farKeys;
  ScriptedRandom random;
  RecordingEffects effects;
  FakeClock clock;
  HeadlessView view{true};
  MatchServices services{keys, random, effects, clock, view};
};

// The serve goes towards the player when floor(2 r) is 0, otherwise towards the computer.
TEST_F(MatchLoopTest, StartResetsScoresAndServesByTheDraw) {
  for (const auto& [draw, vz] : {std::pair{0.0, -1}, {0.4999, -1}, {0.5, 1}, {0.99, 1}}) {
    state.player.score = 7;
    Start(150, -1, draw);
    EXPECT_EQ(state.ball.vz, vz) << draw;
    EXPECT_EQ(state.player.score, 0);
  }
  clock.now = 1234;
  Start(150, -1);
  EXPECT_EQ(state.startTick, 1234);
  EXPECT_EQ(view.scoreLine, "Scores: P0, C0");
  EXPECT_EQ(view.loopLine, "");
  EXPECT_EQ(state.pointValue, 10);
}

// Score game to 10: the first point ends the match and the statistics name the winner.
TEST_F(MatchLoopTest, FirstPointEndsAScoreGameToTen) {
  Start(10, -1);
  SetUpComputerMiss();
  const PassResult pass = PlayPass(state, services);
  EXPECT_TRUE(pass.framePlayed);
  EXPECT_TRUE(pass.matchOver);
  EXPECT_EQ(state.player.score, 10);
  EXPECT_EQ(state.ball.vz, 1);  // served towards the side that lost the point
  EXPECT_EQ(effects.played.back(), "Score1");
  ASSERT_EQ(view.points.size(), 1u);
  EXPECT_TRUE(view.points[0].playerWon);
  EXPECT_EQ(view.points.back().depthFrame, (Box{193, 145, 447, 335}));
  EXPECT_EQ(view.log, (std::vector<std::string>{"score:Scores: P0, C0", "loop:", "draw",
                                                "flash:player", "score:Scores: P10, C0"}));
  clock.now = 125400;
  EndMatch(state, services);
  ASSERT_EQ(view.ends.size(), 1u);
  EXPECT_EQ(view.ends[0].playerScore, "Score: 10");
  EXPECT_EQ(view.ends[0].cpuScore, "Score: 0");
  EXPECT_EQ(view.ends[0].winner, "Player");
  EXPECT_EQ(view.ends[0].timeSpent, "2min 5s");
  EXPECT_EQ(state.gameOver, 0);
}

// The computer's point: "Score2", red flash over the whole view, serve towards the player.
TEST_F(MatchLoopTest, ComputerPointServesTowardsThePlayer) {
  Start(150, -1);
  SetUpPlayerMiss();
  PlayPass(state, services);
  EXPECT_EQ(state.cpu.score, 10);
  EXPECT_EQ(state.ball.vz, -1);
  EXPECT_EQ(state.ball.z, 96);
  EXPECT_EQ(state.cpu.scored, 0);
  EXPECT_EQ(effects.played.back(), "Score2");
  EXPECT_EQ(view.points.back().depthFrame, (Box{-1, -1, 641, 481}));
  EXPECT_EQ(view.scoreLine, "Scores: P0, C10");
  EXPECT_EQ(state.gameOver, 0);
}

// With progressive scoring the final score can pass the limit: 145 + 13 = 158.
TEST_F(MatchLoopTest, ProgressiveScoreCanPassTheLimit) {
  Start(150, -1);
  state.player.score = 145;
  SetUpComputerMiss();
  state.pointValue = 13;
  EXPECT_TRUE(PlayPass(state, services).matchOver);
  EXPECT_EQ(state.player.score, 158);
}

// Loop game of one frame: the point in it is scored and shown first, then "Loops left: 0" ends it.
TEST_F(MatchLoopTest, LoopGameOfOneFrameScoresThenEnds) {
  Start(-1, 1);
  SetUpPlayerMiss();
  const PassResult pass = PlayPass(state, services);
  EXPECT_TRUE(pass.matchOver);
  EXPECT_EQ(state.loopsLeft, 0);
  EXPECT_EQ(view.log,
            (std::vector<std::string>{"score:Scores: P0, C0", "loop:", "draw", "flash:cpu",
                                      "score:Scores: P0, C10", "loop:Loops left: 0"}));
  EndMatch(state, services);
  EXPECT_EQ(view.ends[0].winner, "Computer");
}

// A loop game can end level.
TEST_F(MatchLoopTest, LevelLoopGameHasNoWinner) {
  Start(-1, 2);
  QuietFrame();
  EXPECT_FALSE(PlayPass(state, services).matchOver);
  EXPECT_EQ(view.loopLine, "Loops left: 1");
  QuietFrame();
  EXPECT_TRUE(PlayPass(state, services).matchOver);
  EndMatch(state, services);
  EXPECT_EQ(view.ends[0].winner, "-");
  EXPECT_EQ(view.ends[0].playerScore, "Score: 0");
}

// A paused pass draws nothing, counts nothing down and does not wait; Stop while paused ends it.
TEST_F(MatchLoopTest, PausedPassOnlyMakesTheEndTest) {
  Start(-1, 5);
  state.paused = 1;
  const Ball before = state.ball;
  PassResult pass = PlayPass(state, services);
  EXPECT_FALSE(pass.framePlayed);
  EXPECT_FALSE(pass.matchOver);
  EXPECT_EQ(pass.delayMs, 0);
  EXPECT_EQ(view.framesDrawn, 0);
  EXPECT_EQ(state.loopsLeft, 5);
  EXPECT_EQ(state.ball.z, before.z);
  EXPECT_EQ(random.left(), 0u);

  state.gameOver = 1;
  pass = PlayPass(state, services);
  EXPECT_TRUE(pass.matchOver);
  EXPECT_EQ(view.framesDrawn, 0);
  EndMatch(state, services);
  EXPECT_EQ(state.paused, 0);
  EXPECT_EQ(state.gameOver, 0);
}

// Quit ends the match at the end of the pass it was asked in; the frame is still played.
TEST_F(MatchLoopTest, QuitFinishesThePass) {
  Start(150, -1);
  state.quitRequested = 1;
  QuietFrame();
  const PassResult pass = PlayPass(state, services);
  EXPECT_TRUE(pass.framePlayed);
  EXPECT_TRUE(pass.matchOver);
  EndMatch(state, services);
  EXPECT_EQ(state.quitRequested, 1);
  EXPECT_EQ(view.ends.size(), 1u);
}

// The frame delay is 40 - 4 x speed, read afresh in every pass.
TEST_F(MatchLoopTest, FrameDelayFollowsTheSpeed) {
  Start(150, -1);
  for (const auto& [speed, delay] : {std::pair{1, 36}, {5, 20}, {9, 4}}) {
    state.options.speed = static_cast<int16_t>(speed);
    QuietFrame();
    EXPECT_EQ(PlayPass(state, services).delayMs, delay);
  }
}

// Scores that would pass 32767 stay there.
TEST_F(MatchLoopTest, ScoreSaturatesAtTheSixteenBitLimit) {
  Start(-1, 100);
  state.player.score = 32760;
  SetUpComputerMiss();
  PlayPass(state, services);
  EXPECT_EQ(state.player.score, 32767);
}

// The services decide at each start who steers the far paddle: a person when they bring the far
// keys, otherwise the computer, also after a versus match in the same state.
TEST_F(MatchLoopTest, StartTakesTheFarSideFromTheServices) {
  MatchServices versus{keys, random, effects, clock, view, &farKeys};
  random.Add(0.7);
  StartMatch(state, versus);
  EXPECT_EQ(state.versus, 1);
  EXPECT_EQ(FarSideName(state), std::string("Player 2"));
  Start(150, -1);
  EXPECT_EQ(state.versus, 0);
  EXPECT_EQ(FarSideName(state), std::string("Computer"));
}

// In a versus match the far person's keys move the far paddle, the computer's step does not run
// and no draw is made after the serve, not even for the hard computer's standing return.
TEST_F(MatchLoopTest, VersusPassesDrawNothingAndFollowTheFarKeys) {
  MatchServices versus{keys, random, effects, clock, view, &farKeys};
  state.options.hardCpu = 1;
  state.scoreLimit = 150;
  state.loopsLeft = -1;
  random.Add(0.7);  // the serve, towards the far end
  StartMatch(state, versus);
  farKeys.held = {PlayKey::Right, PlayKey::Smash};
  PlayPass(state, versus);
  EXPECT_EQ(state.cpu.centerX, 324);
  EXPECT_EQ(state.cpu.smashCharge, 1);
  EXPECT_EQ(state.cpu.smashBar.bottom, 33);
  // A standing far paddle returns a ball with no sideways speed without a draw.
  farKeys.held = {};
  state.ball = {320, 240, 191, 0, 0, 2, 0, 0, 0};
  PlayPass(state, versus);
  EXPECT_EQ(state.ball.vz, -2);
  EXPECT_EQ(state.ball.vx, 0);
  EXPECT_EQ(state.ball.vy, 0);
  EXPECT_EQ(effects.played, (std::vector<std::string>{"Miss", "Ballhit2"}));
  EXPECT_EQ(random.drawn, 1);
}

// A versus point is scored, heard and flashed as against the computer; the statistics name the far
// side "Player 2".
TEST_F(MatchLoopTest, VersusPointAndStatisticsNamePlayerTwo) {
  MatchServices versus{keys, random, effects, clock, view, &farKeys};
  state.scoreLimit = 10;
  state.loopsLeft = -1;
  random.Add(0.2);
  StartMatch(state, versus);
  state.ball = {20, 20, 1, 0, 0, -2, 0, 0, 0};
  EXPECT_TRUE(PlayPass(state, versus).matchOver);
  EXPECT_EQ(state.cpu.score, 10);
  EXPECT_EQ(state.ball.vz, -1);
  EXPECT_EQ(effects.played.back(), "Score2");
  EXPECT_EQ(view.log, (std::vector<std::string>{"score:Scores: P0, C0", "loop:", "draw",
                                                "flash:cpu", "score:Scores: P0, C10"}));
  EndMatch(state, versus);
  EXPECT_EQ(view.ends[0].winner, "Player 2");
  EXPECT_EQ(view.ends[0].cpuScore, "Score: 10");
}

// A far side's own limit ends the match as soon as that side reaches it, and wins it for that
// side whatever the scores; without such a limit (0) only the score limit counts.
TEST_F(MatchLoopTest, TheFarSidesOwnLimitEndsTheMatchForIt) {
  struct Case {
    int16_t farLimit;
    int16_t playerScore;
    int16_t cpuScore;  // before the computer's point of 10
    bool over;
    const char* winner;
  };
  const Case cases[] = {
      {30, 40, 20, true, "Computer"},  // reached: the far side wins though behind
      {30, 0, 10, false, nullptr},
      {0, 40, 20, false, nullptr},
      {30, 30, 30, true, "Computer"},  // already past it: the next point ends it too
  };
  for (const Case& c : cases) {
    state.farScoreLimit = c.farLimit;
    Start(50, -1);
    state.player.score = c.playerScore;
    state.cpu.score = c.cpuScore;
    SetUpPlayerMiss();
    EXPECT_EQ(PlayPass(state, services).matchOver, c.over) << c.farLimit << " " << c.cpuScore;
    if (!c.over) continue;
    EndMatch(state, services);
    EXPECT_EQ(view.ends.back().winner, c.winner);
  }
}

// A tour opponent named in the state plays the far paddle by its own steps, not the computer's,
// and names the far side; a versus match leaves no opponent nor far limit behind.
TEST_F(MatchLoopTest, ATourOpponentPlaysTheFarPaddleAndNamesIt) {
  state.opponent = 1;
  state.farScoreLimit = 40;
  Start(50, -1);
  EXPECT_EQ(FarSideName(state), std::string(OpponentNumbered(1)->name));
  // The first opponent stands still for a ball at depth 96 coming its way, where the computer
  // would chase it and draw for its second thoughts.
  state.ball = {500, 240, 96, 0, 0, 1, 0, 0, 0};
  PlayPass(state, services);
  EXPECT_EQ(state.cpu.velX, 0);
  EXPECT_EQ(random.drawn, 1);  // the serve only

  MatchServices versus{keys, random, effects, clock, view, &farKeys};
  random.Add(0.7);
  StartMatch(state, versus);
  EXPECT_EQ(state.opponent, 0);
  EXPECT_EQ(state.farScoreLimit, 0);
  EXPECT_EQ(FarSideName(state), std::string("Player 2"));
}

// Time spent counts whole minutes and seconds of an unsigned difference, across a wrap too.
TEST(FormatTimeSpent, MinutesAndSecondsAcrossAWrap) {
  struct Case {
    uint32_t start, end;
    const char* text;
  };
  const Case cases[] = {{0, 59999, "0min 59s"},
                        {0, 60000, "1min 0s"},
                        {1000, 126400, "2min 5s"},
                        {4294967000u, 704, "0min 1s"},
                        {4294967295u, 4294967295u, "0min 0s"},
                        {0, 4294967295u, "71582min 47s"}};
  for (const auto& c : cases) EXPECT_EQ(FormatTimeSpent(c.start, c.end), c.text);
}

}  // namespace
}  // namespace korvane
