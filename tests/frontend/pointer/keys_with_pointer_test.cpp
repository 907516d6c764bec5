// The engine's own key reading and paddle step, played with the pointer's keys beside the others'.
#include "frontend/pointer/keys_with_pointer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/court_geometry.h"
#include "engine/player.h"
#include "tests/engine/service_fakes.h"

namespace korvane {
namespace {

class KeysWithPointerTest : public ::testing::Test {
 protected:
  KeysWithPointerTest() {
    state.options = kDefaultOptions;
    ResetRally(state);
    pointer.SetMatchRunning(true);
  }
  void SteerTo(CourtPoint at) {
    pointer.PointerAt(at, {0, 0});
    pointer.PointerAt(at, {1, 0});
  }
  void Frame() {
    ReadKeys(state, keys);
    MovePlayer(state, effects);
  }

  MatchState state;
  testing::HeldKeys others;
  testing::RecordingEffects effects;
  PointerSteering pointer;
  KeysWithPointer keys{others, pointer, state.player};
};

// ReadKeys reads each key once a frame, so a notch of the wheel narrows for exactly two frames.
TEST_F(KeysWithPointerTest, EngineReadsThePointersKeysOnceAFrame) {
  others.held = {PlayKey::Smash};
  SteerTo({100, 240});
  pointer.WheelTurned(kWheelNotch);
  Frame();
  const Paddle& player = state.player;
  EXPECT_EQ(player.keyLeft + player.keyNarrow + player.keySmash, 3);
  EXPECT_EQ(player.keyRight + player.keyUp + player.keyDown + player.keyBoost + player.keyWiden, 0);
  Frame();
  Frame();
  EXPECT_EQ(player.keyNarrow, 0);
  EXPECT_EQ(player.width, 120);
  EXPECT_EQ(player.centerX, 320 - 3 * 4);
  EXPECT_EQ(player.smashCharge, 3);
}

// However far and however boosted, the paddle comes to rest within a step of the pointer (or as
// near as the court lets it) and stays there, without trembling.
TEST_F(KeysWithPointerTest, SteeredPaddleSettlesNearThePointerAndStays) {
  struct Case {
    CourtPoint pointer;
    bool boost;
    int32_t restX, restY;  // where the centre can get nearest the pointer
  };
  const Case cases[] = {
      {{100, 100}, false, 100, 100}, {{37, 41}, false, 64, 41}, {{639, 479}, false, 576, 448},
      {{413, 157}, true, 413, 157},  {{0, 479}, true, 64, 448}, {{321, 239}, true, 321, 239},
  };
  for (const Case& c : cases) {
    ResetRally(state);
    pointer.SetMatchRunning(true);
    SteerTo(c.pointer);
    pointer.SetButtons({false, c.boost});
    for (int frame = 0; frame < 200; ++frame) Frame();
    const Paddle settled = state.player;
    for (int frame = 0; frame < 10; ++frame) Frame();
    const int32_t step = c.boost ? 8 : 4;
    EXPECT_LT(std::abs(settled.centerX - c.restX), step) << c.pointer.x << "," << c.pointer.y;
    EXPECT_LT(std::abs(settled.centerY - c.restY), step) << c.pointer.x << "," << c.pointer.y;
    EXPECT_EQ(state.player.centerX, settled.centerX) << c.pointer.x << "," << c.pointer.y;
    EXPECT_EQ(state.player.centerY, settled.centerY) << c.pointer.x << "," << c.pointer.y;
    EXPECT_EQ(state.player.velX, 0) << c.pointer.x << "," << c.pointer.y;
    EXPECT_EQ(state.player.velY, 0) << c.pointer.x << "," << c.pointer.y;
  }
}

}  // namespace
}  // namespace korvane
