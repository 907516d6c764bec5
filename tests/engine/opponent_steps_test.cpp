// The tour opponents' steps: where each looks, how it follows, keeps its shape, boosts, spins the
// ball and smashes, and which draws each frame takes.
#include "engine/opponent_steps.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "engine/court_geometry.h"
#include "fakes.h"

namespace korvane {
namespace {

using testing::PlaceBall;
using testing::RecordingEffects;
using testing::ScriptedRandom;

const OpponentStyle& Style(int number) {
  return *OpponentNumbered(number);
}

class OpponentStepsTest : public ::testing::Test {
 protected:
  OpponentStepsTest() {
    state.options = kDefaultOptions;
    SetMeterBoxes(state);
    ResetRally(state);
  }
  void Ball(int x, int y, int z, int vx, int vy, int vz) {
    PlaceBall(state.ball, x, y, z, vx, vy, vz);
  }
  MatchState state;
  RecordingEffects effects;
};

// Every opponent is a different, named player: one word, its own look, none the computer's red or
// the player's green, numbers its steps can use.
TEST(OpponentsTest, TenDistinctOpponentsWithUsableNumbers) {
  ASSERT_EQ(Opponents().size(), static_cast<size_t>(kOpponentCount));
  std::set<std::string> names;
  std::set<std::tuple<Colour, Colour, FillStyle>> looks;
  for (const OpponentStyle& style : Opponents()) {
    const std::string name(style.name);
    EXPECT_TRUE(names.insert(name).second) << name;
    EXPECT_EQ(name.find(' '), std::string::npos) << name;
    EXPECT_FALSE(style.character.empty()) << name;
    EXPECT_TRUE(looks.insert({style.look.pen, style.look.fill, style.look.pattern}).second) << name;
    EXPECT_NE(style.look.pen, RGB(255, 0, 0)) << name;
    EXPECT_NE(style.look.pen, RGB(0, 255, 0)) << name;
    EXPECT_GT(style.step, 0) << name;
    EXPECT_EQ(style.spinMove % 4, 0) << name;
    EXPECT_TRUE(style.holdWidth == 0 ||
                (style.holdWidth >= 64 && style.holdWidth <= 160 && style.holdWidth % 4 == 0))
        << name;
    EXPECT_LE(style.smashWindow, 20) << name;  // a longer charge is always lost
  }
}

// Opponents are found by number 1..10 or by name in any letter case; 0 is the computer.
TEST(OpponentsTest, FoundByNumberAndByName) {
  EXPECT_EQ(OpponentNumbered(0), nullptr);
  EXPECT_EQ(OpponentNumbered(kOpponentCount + 1), nullptr);
  for (int number = 1; number <= kOpponentCount; ++number) {
    const std::string name(Style(number).name);
    EXPECT_EQ(OpponentNamed(name), number);
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(OpponentNamed(upper), number);
  }
  EXPECT_EQ(OpponentNamed("Computer"), std::nullopt);
  EXPECT_EQ(OpponentNamed(""), std::nullopt);
}

// The far-wall crossing folds the flight back at the wall zones, as the bounces do.
TEST(OpponentsTest, ArrivalPointFoldsAtTheWalls) {
  struct Case {
    Ball ball;
    CourtPoint arrival;
  };
  const Case cases[] = {
      {{320, 240, 96, 0, 0, 1}, {320, 240}},    // straight down the tunnel
      {{320, 240, 182, 3, -2, 5}, {326, 236}},  // two frames away
      {{600, 240, 172, 2, 0, 1}, {608, 240}},   // 640 folds back about 624
      {{30, 30, 92, -2, -2, 10}, {22, 22}},     // 10 folds back about 16
      {{320, 240, 0, 20, 0, 1}, {512, 240}},    // folded more than once
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ArrivalPoint(c.ball), c.arrival) << c.ball.x << "," << c.ball.z;
  }
}

// An incoming ball is followed once it is deep enough, leaning by the foresight towards its
// arrival; otherwise each opponent idles its own way.
TEST(OpponentsTest, TargetFollowsTheIdleHabitAndTheForesight) {
  struct Case {
    IdleHabit idle;
    int16_t wake;
    double foresight;
    Ball ball;
    std::optional<CourtPoint> target;
  };
  const Ball away{400, 300, 100, 4, 2, -1};
  const Ball early{400, 300, 100, 4, 2, 1};  // coming, at depth 100
  const Case cases[] = {
      {IdleHabit::Chase, 0, 0.0, away, CourtPoint{400, 300}},
      {IdleHabit::Home, 0, 0.0, away, CourtPoint{320, 240}},
      {IdleHabit::Still, 0, 0.0, away, std::nullopt},
      {IdleHabit::Still, 120, 0.0, early, std::nullopt},
      {IdleHabit::Home, 120, 0.0, early, CourtPoint{320, 240}},
      {IdleHabit::Still, 100, 0.0, early, CourtPoint{400, 300}},
      {IdleHabit::Still, 100, 1.0, early, ArrivalPoint(early)},
      {IdleHabit::Still, 100, 0.5, {400, 300, 182, 4, 2, 1}, CourtPoint{420, 310}},
  };
  for (const Case& c : cases) {
    OpponentStyle style = Style(1);
    style.idle = c.idle;
    style.wakeDepth = c.wake;
    style.foresight = c.foresight;
    EXPECT_EQ(TargetOf(style, c.ball), c.target)
        << int(c.idle) << " wake " << c.wake << " foresight " << c.foresight;
  }
}

// Each opponent leaves an axis still inside its dead zone and steps by its own step beyond it;
// with no target it stands still.
TEST_F(OpponentStepsTest, FollowStepsByEachOpponentsOwnNumbers) {
  for (int number = 1; number <= kOpponentCount; ++number) {
    const OpponentStyle& style = Style(number);
    struct Case {
      int32_t offset;
      int32_t velX;
    };
    const Case cases[] = {{style.deadZone, 0},
                          {-style.deadZone, 0},
                          {style.deadZone + 1, style.step},
                          {-style.deadZone - 1, -style.step}};
    for (const Case& c : cases) {
      ResetRally(state);
      Follow(state.cpu, CourtPoint{320 + c.offset, 240}, style);
      EXPECT_EQ(state.cpu.velX, c.velX) << style.name << " offset " << c.offset;
      EXPECT_EQ(state.cpu.centerX, 320 + c.velX) << style.name;
      EXPECT_EQ(state.cpu.velY, 0) << style.name;
    }
    Follow(state.cpu, std::nullopt, style);
    EXPECT_EQ(state.cpu.velX, 0) << style.name;
  }
}

// Opponents that hold a width grow towards it by 4 a frame; the others reshape towards a ball out
// of reach as the computer does. width + height stays 192.
TEST_F(OpponentStepsTest, ShapeGoesTowardsTheHeldWidthOrTheBall) {
  struct Case {
    int32_t holdWidth;
    int ballX;
    int ballY;
    int32_t width;
  };
  const Case cases[] = {
      {160, 320, 240, 132}, {64, 320, 240, 124}, {128, 320, 240, 128}, {0, 320, 240, 128},
      {0, 400, 240, 132},   {0, 320, 300, 124},  {0, 400, 300, 128},  // out of reach both ways: the
                                                                      // two steps cancel
  };
  for (const Case& c : cases) {
    ResetRally(state);
    OpponentStyle style = Style(1);
    style.holdWidth = c.holdWidth;
    Ball(c.ballX, c.ballY, 150, 0, 0, 1);
    KeepShape(state.cpu, state.ball, style);
    EXPECT_EQ(state.cpu.width, c.width) << c.holdWidth << " " << c.ballX << "," << c.ballY;
    EXPECT_EQ(state.cpu.width + state.cpu.height, 192);
  }
}

// A boost is a second step towards a target beyond the edge less the inset, costing 5 once a
// frame after the regeneration; a boost limited to a near ball waits for one.
TEST_F(OpponentStepsTest, BoostAddsAStepTowardsATargetBeyondReach) {
  struct Case {
    int32_t inset;
    int32_t frames;
    int ballZ;
    int targetX;
    int targetY;
    bool boosted;
    int32_t velX;
    int32_t velY;
  };
  // The serve paddle spans x 256..384 and y 208..272.
  const Case cases[] = {
      {-1, 0, 180, 500, 240, false, 0, 0},  // never boosts
      {8, 0, 180, 377, 240, true, 4, 0},   {8, 0, 180, 376, 240, false, 0, 0},
      {0, 0, 180, 385, 240, true, 4, 0},   {0, 0, 180, 384, 240, false, 0, 0},
      {8, 0, 180, 200, 400, true, -4, 4},  {8, 40, 100, 500, 240, false, 0, 0},
      {8, 40, 160, 500, 240, true, 4, 0},
  };
  for (const Case& c : cases) {
    ResetRally(state);
    state.cpu.boostEnergy = 100;
    OpponentStyle style = Style(2);
    style.step = 4;
    style.boostInset = c.inset;
    style.boostFrames = c.frames;
    Ball(320, 240, c.ballZ, 0, 0, 1);
    const bool boosted =
        BoostTowards(state.cpu, state.ball, CourtPoint{c.targetX, c.targetY}, style);
    EXPECT_EQ(boosted, c.boosted) << c.inset << " " << c.targetX << " z " << c.ballZ;
    EXPECT_EQ(state.cpu.velX, c.velX) << c.inset << " " << c.targetX;
    EXPECT_EQ(state.cpu.velY, c.velY) << c.inset << " " << c.targetX;
    EXPECT_EQ(state.cpu.boostEnergy, c.boosted ? 96 : 101);
  }
  // Spent down to 4 after the regeneration, it cannot boost.
  ResetRally(state);
  state.cpu.boostEnergy = 3;
  OpponentStyle style = Style(2);
  style.boostInset = 8;
  EXPECT_FALSE(BoostTowards(state.cpu, state.ball, CourtPoint{600, 240}, style));
  EXPECT_EQ(state.cpu.boostEnergy, 4);
}

// As the ball arrives a spinning opponent draws once; under its chance it moves across the ball
// (away from the player's paddle when it aims) and still covers where the ball will be.
TEST_F(OpponentStepsTest, SpinMovesAcrossTheArrivingBallAndKeepsItCovered) {
  struct Case {
    bool aimsAway;
    double draw;
    int ballX;
    int playerX;
    bool spun;
    int32_t velX;
  };
  const Case cases[] = {
      {true, 0.0, 330, 100, true, 8},    // ball right of the player: pushed further right
      {true, 0.0, 330, 500, true, -8},   // left of the player: further left
      {true, 0.5, 330, 100, false, 0},   // the draw is over the chance
      {true, 0.0, 380, 100, true, 8},    // at 379 next frame: 8 still covers it
      {true, 0.0, 262, 100, true, 4},    // at 261 next frame: only 4 keeps it on the paddle
      {false, 0.0, 330, 100, true, -8},  // the first quarter of the chance: left and up
      {false, 0.39, 330, 100, true, 8},  // the last quarter: right and down
  };
  for (const Case& c : cases) {
    ResetRally(state);
    OpponentStyle style = Style(1);
    style.spinChance = 0.4;
    style.spinMove = 8;
    style.aimsAway = c.aimsAway;
    state.player.centerX = c.playerX;
    state.player.centerY = 100;
    Ball(c.ballX, 240, 190, -1, 0, 2);
    ScriptedRandom random{c.draw};
    EXPECT_EQ(SpinOnArrival(state, style, random), c.spun) << c.ballX << " draw " << c.draw;
    EXPECT_EQ(random.drawn, 1);
    EXPECT_EQ(state.cpu.velX, c.velX) << c.ballX << " draw " << c.draw;
    if (c.spun) {
      const int next = c.ballX - 1;
      EXPECT_LE(std::abs(next - state.cpu.centerX), state.cpu.width / 2) << c.ballX;
      EXPECT_EQ(state.cpu.centerX, 320 + c.velX);
    }
  }
}

// Spin takes no draw unless the ball arrives this very frame and the opponent spins at all.
TEST_F(OpponentStepsTest, SpinDrawsOnlyAsTheBallArrives) {
  struct Case {
    double chance;
    int z;
    int vz;
  };
  for (const Case c : {Case{0.5, 188, 3}, Case{0.5, 191, -1}, Case{0.0, 190, 2}}) {
    ResetRally(state);
    OpponentStyle style = Style(1);
    style.spinChance = c.chance;
    style.spinMove = 8;
    Ball(320, 240, c.z, 0, 0, c.vz);
    ScriptedRandom random;
    EXPECT_FALSE(SpinOnArrival(state, style, random));
    EXPECT_EQ(random.drawn, 0) << c.z;
  }
}

// A smash is armed only for a coming ball within the window, with the drawn chance; an armed one
// is given up with chance 1 in the doubts.
TEST_F(OpponentStepsTest, SmashArmsWithinTheWindowAndDoubtsGiveItUp) {
  struct Case {
    int window;
    double chance;
    int doubts;
    int z;
    int vz;
    std::vector<double> draws;
    uint8_t armed;
  };
  const Case cases[] = {
      {0, 1.0, 0, 190, 1, {}, 0},             // never smashes: no draw
      {20, 0.3, 0, 172, 1, {0.29}, 1},        // 20 frames away, under the chance
      {20, 0.3, 0, 172, 1, {0.3}, 0},         // at the chance: no
      {20, 0.3, 0, 171, 1, {}, 0},            // 21 frames away: no decision
      {20, 0.3, 0, 180, -1, {}, 0},           // flying away
      {20, 0.3, 10, 180, 1, {0.0, 0.09}, 0},  // armed, then given up at once
      {20, 0.3, 10, 180, 1, {0.0, 0.1}, 1},
  };
  for (const Case& c : cases) {
    ResetRally(state);
    OpponentStyle style = Style(1);
    style.smashWindow = c.window;
    style.smashChance = c.chance;
    style.smashDoubts = c.doubts;
    Ball(320, 240, c.z, 0, 0, c.vz);
    ScriptedRandom random;
    for (double draw : c.draws) random.Add(draw);
    DecideOpponentSmash(state, style, random);
    EXPECT_EQ(state.cpu.keySmash, c.armed) << "window " << c.window << " z " << c.z;
    EXPECT_EQ(random.left(), 0u);
  }
  // While recovering it cannot arm.
  ResetRally(state);
  state.cpu.smashCharge = -4;
  Ball(320, 240, 190, 0, 0, 1);
  OpponentStyle style = Style(1);
  style.smashWindow = 20;
  style.smashChance = 1.0;
  ScriptedRandom none;
  DecideOpponentSmash(state, style, none);
  EXPECT_EQ(none.drawn, 0);
}

// A whole frame of each opponent, the ball arriving at the centre: the draws it takes (spin, then
// smash) follow its numbers, its paddle stays in the court, and the meter follows its charge.
TEST_F(OpponentStepsTest, AWholeFrameOfEveryOpponent) {
  for (int number = 1; number <= kOpponentCount; ++number) {
    const OpponentStyle& style = Style(number);
    ResetRally(state);
    state.opponent = static_cast<uint8_t>(number);
    Ball(320, 240, 190, 0, 0, 2);
    int draws = 0;
    if (style.spinChance > 0) ++draws;
    if (style.smashWindow > 0) ++draws;
    ScriptedRandom random;
    for (int i = 0; i < draws; ++i) random.Add(0.99);  // no spin, no smash
    MoveOpponent(state, random, effects);
    EXPECT_EQ(random.drawn, draws) << style.name;
    EXPECT_EQ(state.cpu.keySmash, 0) << style.name;
    EXPECT_EQ(state.cpu.smashBar, (Box{615, 10, 630, 10})) << style.name;
    EXPECT_EQ(state.cpu.screenRect, FarWallRect(state.cpu)) << style.name;
    EXPECT_EQ(state.cpu.width + state.cpu.height, 192) << style.name;
  }
}

// Opponents play by their own numbers: the hard computer option changes nothing of theirs.
TEST_F(OpponentStepsTest, TheHardOptionPlaysNoPart) {
  for (int number = 1; number <= kOpponentCount; ++number) {
    MatchState easy = state;
    easy.opponent = static_cast<uint8_t>(number);
    easy.ball = {500, 100, 185, 3, -2, 3, 0, 0, 0};
    MatchState hard = easy;
    hard.options.hardCpu = 1;
    for (MatchState* s : {&easy, &hard}) {
      ScriptedRandom random{0.1, 0.1, 0.1};
      MoveOpponent(*s, random, effects);
    }
    EXPECT_EQ(easy.cpu, hard.cpu) << Style(number).name;
  }
}

// A charge held past 20 frames is lost with "Miss", as the computer's.
TEST_F(OpponentStepsTest, AChargeHeldTooLongIsLost) {
  for (int number = 1; number <= kOpponentCount; ++number) {
    if (Style(number).smashWindow > 0 && Style(number).smashDoubts == 0) {
      state.opponent = static_cast<uint8_t>(number);  // it smashes and never has doubts
    }
  }
  ASSERT_NE(state.opponent, 0);
  state.cpu.keySmash = 1;
  state.cpu.smashCharge = 20;
  Ball(320, 240, 100, 0, 0, -1);
  ScriptedRandom random;
  MoveOpponent(state, random, effects);
  EXPECT_EQ(state.cpu.smashCharge, -42);
  EXPECT_EQ(state.cpu.keySmash, 0);
  EXPECT_EQ(effects.played, (std::vector<std::string>{"Miss"}));
}

}  // namespace
}  // namespace korvane
