// The scripted player of each skill: where it steers, when it boosts, smashes and aims, and that
// its mistakes come from its own seed.
#include "tools/sim/skilled_player.h"

#include <gtest/gtest.h>

#include "engine/court_geometry.h"

namespace korvane::sim {
namespace {

constexpr HeldKeys Keys(std::initializer_list<PlayKey> keys) {
  HeldKeys held = 0;
  for (const PlayKey key : keys) held = static_cast<HeldKeys>(held | KeyBit(key));
  return held;
}

MatchState Served() {
  MatchState state;
  state.options = kDefaultOptions;
  SetMeterBoxes(state);
  ResetRally(state);
  return state;
}

PlayerSkill Exact(const char* name) {
  PlayerSkill skill = *PlayerSkillNamed(name);
  skill.misjudge = 0;
  skill.aimChance = 0;
  return skill;
}

// What a skill holds for a ball in flight, seen from the serve position.
TEST(SkilledPlayer, SteersBoostsAndSmashesAsItsSkillAllows) {
  struct Case {
    const char* skill;
    Ball ball;
    HeldKeys held;
  };
  const Case cases[] = {
      // Flying away: every skill follows where the ball is, without boost or smash.
      {"expert", {400, 240, 100, 6, 0, 2}, Keys({PlayKey::Right})},
      // Coming, far off: the novice follows where it is, the expert goes where it will arrive.
      {"novice", {400, 240, 100, -4, 0, -2}, Keys({PlayKey::Right})},
      {"expert", {400, 240, 100, -4, 0, -2}, Keys({PlayKey::Left, PlayKey::Boost, PlayKey::Widen})},
      // Coming fast and near, beyond reach: the expert boosts and smashes, the novice only steps.
      {"expert",
       {500, 240, 30, 0, 0, -3},
       Keys({PlayKey::Right, PlayKey::Boost, PlayKey::Smash, PlayKey::Widen})},
      {"novice", {500, 240, 30, 0, 0, -3}, Keys({PlayKey::Right, PlayKey::Boost})},
      {"club", {320, 240, 40, 0, 0, -1}, 0},  // 40 frames away: no smash yet for the club player
      {"club", {320, 240, 8, 0, 0, -1}, Keys({PlayKey::Smash})},
  };
  for (const Case& c : cases) {
    MatchState state = Served();
    state.ball = c.ball;
    SkilledPlayer player(state, Exact(c.skill), 1);
    player.Look();
    player.Look();  // a decision falls on every skill's second look
    EXPECT_EQ(player.Held(), c.held) << c.skill << " ball " << c.ball.x << " z " << c.ball.z;
  }
}

// A slower skill holds its keys between decisions.
TEST(SkilledPlayer, HoldsItsKeysBetweenDecisions) {
  MatchState state = Served();
  state.ball = {500, 240, 100, 0, 0, 2};
  SkilledPlayer novice(state, Exact("novice"), 1);
  novice.Look();
  EXPECT_EQ(novice.Held(), 0);  // not yet decided
  novice.Look();
  EXPECT_EQ(novice.Held(), Keys({PlayKey::Right}));
  state.ball.x = 100;
  novice.Look();
  EXPECT_EQ(novice.Held(), Keys({PlayKey::Right}));
  novice.Look();
  EXPECT_EQ(novice.Held(), Keys({PlayKey::Left}));
}

// As the ball arrives, a player who aims moves across it away from the far paddle, boosting when
// the paddle still covers the ball after the longer move.
TEST(SkilledPlayer, AimsAwayFromTheFarPaddleAsTheBallArrives) {
  struct Case {
    int ballX;
    int farX;
    HeldKeys held;
  };
  const Case cases[] = {
      {330, 200, Keys({PlayKey::Right, PlayKey::Down, PlayKey::Boost})},
      {330, 500, Keys({PlayKey::Left, PlayKey::Down, PlayKey::Boost})},
      {262, 200, Keys({PlayKey::Right, PlayKey::Down})},  // at 262 only a step keeps it covered
  };
  for (const Case& c : cases) {
    MatchState state = Served();
    state.cpu.centerX = c.farX;
    state.cpu.centerY = 100;
    state.ball = {static_cast<int16_t>(c.ballX), 240, 2, 0, 0, -2};
    PlayerSkill skill = Exact("expert");
    skill.aimChance = 1.0;
    SkilledPlayer player(state, skill, 1);
    player.Look();
    EXPECT_EQ(player.Held(), c.held) << c.ballX << " far " << c.farX;
  }
}

// Misjudging is the player's own: the same seed gives the same keys, another seed other keys.
TEST(SkilledPlayer, MistakesFollowItsOwnSeed) {
  auto keysOf = [](uint64_t seed) {
    MatchState state = Served();
    state.ball = {320, 240, 190, 0, 0, 1};
    SkilledPlayer player(state, *PlayerSkillNamed("club"), seed);
    std::vector<HeldKeys> keys;
    for (int frame = 0; frame < 60; ++frame) {
      player.Look();
      keys.push_back(player.Held());
      if (frame == 0) state.ball.vz = -1;  // returned: a new ball to judge
      state.ball.z = static_cast<int16_t>(state.ball.z + state.ball.vz);
    }
    return keys;
  };
  EXPECT_EQ(keysOf(7), keysOf(7));
  bool differs = false;
  for (uint64_t seed = 8; seed < 16 && !differs; ++seed) differs = keysOf(seed) != keysOf(7);
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace korvane::sim
