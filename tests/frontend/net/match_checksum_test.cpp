// The checksum covers every field the match's rules write and nothing that is each game's own;
// going back to an agreed state copies exactly those fields.
#include "frontend/net/match_checksum.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/court_geometry.h"
#include "frontend/net/match_fields.h"

namespace korvane {
namespace {

MatchState Served() {
  MatchState state;
  state.options = kDefaultOptions;
  state.scoreLimit = 150;
  state.loopsLeft = -1;
  SetMeterBoxes(state);
  ResetRally(state);
  state.ball.vz = 1;
  state.versus = 1;
  return state;
}

using Change = std::function<void(MatchState&)>;

const struct {
  const char* field;
  Change change;
} kRuleFields[] = {
    {"player.centerX", [](MatchState& s) { s.player.centerX += 4; }},
    {"player.smashBar", [](MatchState& s) { s.player.smashBar.bottom -= 23; }},
    {"player.keyWiden", [](MatchState& s) { s.player.keyWiden = 1; }},
    {"cpu.boostEnergy", [](MatchState& s) { s.cpu.boostEnergy -= 5; }},
    {"cpu.score", [](MatchState& s) { s.cpu.score = 10; }},
    {"cpu.screenRect", [](MatchState& s) { s.cpu.screenRect.left += 1; }},
    {"ball.z", [](MatchState& s) { s.ball.z += 1; }},
    {"ball.spriteSize", [](MatchState& s) { s.ball.spriteSize += 1; }},
    {"depthFrame", [](MatchState& s) { s.depthFrame.corner[1].y += 1; }},
    {"pointValue", [](MatchState& s) { s.pointValue = 11; }},
    {"loopsLeft", [](MatchState& s) { s.loopsLeft = 3; }},
    {"progressiveStep", [](MatchState& s) { s.progressiveStep = 2; }},
    {"versus", [](MatchState& s) { s.versus = 0; }},
};

TEST(MatchChecksum, EveryFieldOfTheRulesChangesIt) {
  const MatchState served = Served();
  const uint32_t before = MatchChecksum(served, 1);
  for (const auto& field : kRuleFields) {
    MatchState changed = served;
    field.change(changed);
    EXPECT_NE(MatchChecksum(changed, 1), before) << field.field;
  }
  MatchState over = served;
  over.gameOver = 1;
  EXPECT_NE(MatchChecksum(over, 1), before) << "gameOver";
  EXPECT_NE(MatchChecksum(served, 2), before) << "draws";
}

// Every number of the rules' part, changed alone, changes the checksum and is copied by going back:
// a field added to the rules' part cannot be left out of either.
TEST(MatchChecksum, EveryNumberOfTheRulesPartChangesItAndIsCopiedBack) {
  const MatchState served = Served();
  const uint32_t before = MatchChecksum(served, 1);
  int numbers = 0;
  ForEachRulesNumber(served, [&numbers](auto) { ++numbers; });
  ASSERT_GT(numbers, 60);  // two paddles of 30 numbers each, the ball, the frame, the rules
  for (int which = 0; which < numbers; ++which) {
    MatchState changed = served;
    int at = 0;
    ForEachRulesNumber(changed, [&](auto& number) {
      if (at++ == which)
        number = static_cast<std::remove_reference_t<decltype(number)>>(number + 1);
    });
    EXPECT_NE(MatchChecksum(changed, 1), before) << "number " << which;
    MatchState seen = served;
    seen.songName = "Tunnel.xm";
    CopyMatchFields(changed, seen);
    EXPECT_EQ(MatchChecksum(seen, 1), MatchChecksum(changed, 1)) << "number " << which;
    EXPECT_EQ(seen.songName, "Tunnel.xm");
  }
}

TEST(MatchChecksum, EachGamesOwnFieldsLeaveItAlone) {
  const MatchState served = Served();
  MatchState own = served;
  own.options = {9, 0, 0, 0, 1};
  own.paused = 1;
  own.quitRequested = 1;
  own.startTick = 123456;
  own.songHandle = 3;
  own.songName = "Tunnel.xm";
  own.statusText = "Korvane 1.1 :: Speed 9";
  own.musicAvailable = 1;
  EXPECT_EQ(MatchChecksum(own, 1), MatchChecksum(served, 1));
}

TEST(MatchChecksum, GoingBackCopiesTheRulesFieldsAndKeepsTheGamesOwn) {
  MatchState agreed = Served();
  for (const auto& field : kRuleFields) field.change(agreed);
  MatchState seen = Served();
  seen.options = {9, 0, 0, 0, 1};
  seen.paused = 1;
  seen.quitRequested = 1;
  seen.gameOver = 1;
  seen.songName = "Tunnel.xm";
  CopyMatchFields(agreed, seen);
  MatchState expected = agreed;  // gameOver too: it is the rules' (the agreed play's end)
  expected.options = {9, 0, 0, 0, 1};
  expected.paused = 1;
  expected.quitRequested = 1;
  expected.songName = "Tunnel.xm";
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace korvane
