// The match seen from the far end: the far person's paddle near and large, left and right swapped,
// depth mirrored; and their keys turned into court terms.
#include "engine/far_end_view.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/court_geometry.h"
#include "engine/headless_view.h"
#include "engine/match_loop.h"
#include "fakes.h"

namespace korvane {
namespace {

using testing::FakeClock;
using testing::RecordingEffects;
using testing::ScriptedRandom;

// Keys of play given as one HeldKeys value.
class KeysOf final : public KeyboardState {
 public:
  bool IsHeld(PlayKey key) const override { return (held & KeyBit(key)) != 0; }
  HeldKeys held = 0;
};

// A versus match between two scripted people; `onFrame` sees every state a frame is drawn from.
class VersusMatch : public MatchView {
 public:
  VersusMatch() {
    state.options = kDefaultOptions;
    state.scoreLimit = 600;
    state.loopsLeft = -1;
    SetMeterBoxes(state);
  }
  void Start(double serveDraw) {
    random.Add(serveDraw);
    StartMatch(state, services);
  }
  void ShowScoreLine(const std::string&) override {}
  void ShowLoopLine(const std::string&) override {}
  void DrawFrame(const MatchState& drawn) override {
    if (onFrame) onFrame(drawn);
  }
  void FlashPoint(const DepthFrame& frame, bool playerWon) override {
    if (onFlash) onFlash(frame, playerWon);
  }
  void ShowMatchEnd(const MatchStatistics&) override {}

  MatchState state;
  KeysOf nearKeys;
  KeysOf farKeys;
  ScriptedRandom random;
  RecordingEffects effects;
  FakeClock clock;
  MatchServices services{nearKeys, random, effects, clock, *this, &farKeys};
  std::function<void(const MatchState&)> onFrame;
  std::function<void(const DepthFrame&, bool)> onFlash;
};

// One frame from the serve, the near player stepping right: seen from the far end, the far
// person's paddle is the big one in the middle and the near player's is on the far wall, stepped
// to the far person's left.
TEST(TurnedAround, TurnsTheServePosition) {
  VersusMatch match;
  match.Start(0.7);  // served towards the far end
  match.nearKeys.held = KeyBit(PlayKey::Right);
  PlayPass(match.state, match.services);
  ASSERT_EQ(match.state.ball.z, 97);
  const MatchState turned = TurnedAround(match.state);

  EXPECT_EQ(turned.player.centerX, 320);
  EXPECT_EQ(turned.player.screenRect, (Box{256, 208, 384, 272}));
  EXPECT_EQ(turned.player.smashBar, (Box{10, 470, 25, 470}));
  EXPECT_EQ(turned.player.boostLamp, (Box{35, 455, 70, 470}));
  EXPECT_EQ(turned.cpu.centerX, 316);
  EXPECT_EQ(turned.cpu.velX, -4);
  EXPECT_EQ(turned.cpu.keyLeft, 1);
  EXPECT_EQ(turned.cpu.keyRight, 0);
  EXPECT_EQ(turned.cpu.screenRect, (Box{293, 227, 344, 253}));
  EXPECT_EQ(turned.cpu.smashBar, (Box{615, 10, 630, 10}));
  EXPECT_EQ(turned.cpu.boostLamp, (Box{570, 10, 605, 25}));
  EXPECT_EQ(turned.ball.z, 95);
  EXPECT_EQ(turned.ball.vz, -1);
  EXPECT_EQ(turned.depthFrame.AsBox(), (Box{95, 71, 545, 409}));
  EXPECT_EQ(turned.versus, 1);
  EXPECT_EQ(turned.scoreLimit, 600);
}

struct BallCase {
  int x, y, z;     // the ball after the frame
  int drawnDepth;  // the depth its sprite and depth frame were worked out at
  int vx, vz;
  int turnedX, turnedZ;
  int size, left, top;
  Box depthFrame;
};

// The turned ball mirrors x and depth; its sprite and depth frame are those of the mirrored depth
// the frame was drawn at, also after a return moved the ball (last two cases).
TEST(TurnedAround, TurnsTheBallAtEveryDepth) {
  const BallCase cases[] = {
      {100, 60, 0, 0, 3, -2, 540, 192, 13, 402, 162, {192, 144, 448, 336}},
      {100, 60, 192, 192, -1, 4, 540, 0, 32, 524, 44, {0, 0, 640, 480}},
      {500, 400, 40, 40, 0, 1, 140, 152, 17, 217, 316, {152, 114, 488, 366}},
      {17, 463, 3, -3, 2, 1, 623, 189, 12, 432, 321, {195, 146, 445, 334}},
      {600, 30, 187, 197, 5, -5, 40, 5, 32, 20, 11, {-5, -4, 645, 484}},
  };
  for (const BallCase& c : cases) {
    MatchState state;
    state.ball.x = static_cast<int16_t>(c.x);
    state.ball.y = static_cast<int16_t>(c.y);
    state.ball.z = static_cast<int16_t>(c.z);
    state.ball.vx = static_cast<int16_t>(c.vx);
    state.ball.vz = static_cast<int16_t>(c.vz);
    state.depthFrame = DepthFrameAt(c.drawnDepth);
    const MatchState turned = TurnedAround(state);
    SCOPED_TRACE("depth " + std::to_string(c.z));
    EXPECT_EQ(turned.ball.x, c.turnedX);
    EXPECT_EQ(turned.ball.y, c.y);
    EXPECT_EQ(turned.ball.z, c.turnedZ);
    EXPECT_EQ(turned.ball.vx, -c.vx);
    EXPECT_EQ(turned.ball.vz, -c.vz);
    EXPECT_EQ(turned.ball.spriteSize, c.size);
    EXPECT_EQ(turned.ball.spriteLeft, c.left);
    EXPECT_EQ(turned.ball.spriteTop, c.top);
    EXPECT_EQ(turned.depthFrame.AsBox(), c.depthFrame);
    EXPECT_EQ(TurnedAround(state.depthFrame), turned.depthFrame);
  }
}

// Every state a frame of a long versus match is drawn from, returns, smashes, reshaping and points
// included, turns around twice into itself; a point's flash turns as the frame's depth frame does.
TEST(TurnedAround, TurningTwiceGivesTheFrameBack) {
  VersusMatch match;
  long frames = 0;
  long checked = 0;
  long overshoots = 0;
  match.onFrame = [&](const MatchState& drawn) {
    ++frames;
    const MatchState twice = TurnedAround(TurnedAround(drawn));
    if (twice == drawn) ++checked;
    overshoots += drawn.depthFrame.corner[0].x != drawn.ball.z;
  };
  int flashes = 0;
  match.onFlash = [&](const DepthFrame& frame, bool) {
    ++flashes;
    EXPECT_EQ(TurnedAround(TurnedAround(frame)), frame);
    EXPECT_EQ(TurnedAround(frame), TurnedAround(match.state).depthFrame);
  };
  std::mt19937 rng(17);
  match.Start(0.3);
  for (int frame = 0; frame < 6000; ++frame) {
    // Each person follows the ball, charges a smash as it comes near, boosts or reshapes now and
    // then, and looks away for a while every few hundred frames.
    for (auto [keys, paddle] : {std::pair{&match.nearKeys, &match.state.player},
                                std::pair{&match.farKeys, &match.state.cpu}}) {
      const Ball& ball = match.state.ball;
      const bool near = keys == &match.nearKeys;
      const int coming = near ? -ball.vz : ball.vz;
      const int distance = near ? ball.z : 192 - ball.z;
      HeldKeys held = 0;
      if (ball.x < paddle->centerX - 6) held |= KeyBit(PlayKey::Left);
      if (ball.x > paddle->centerX + 6) held |= KeyBit(PlayKey::Right);
      if (ball.y < paddle->centerY - 6) held |= KeyBit(PlayKey::Up);
      if (ball.y > paddle->centerY + 6) held |= KeyBit(PlayKey::Down);
      if (coming > 0 && distance < 16 * coming) held |= KeyBit(PlayKey::Smash);
      held |= static_cast<HeldKeys>(rng() % 8 == 0 ? 1u << (4 + rng() % 3) : 0u);
      if ((frame + (near ? 0 : 150)) % 300 < 60) held = KeyBit(PlayKey::Up);
      keys->held = held;
    }
    PlayPass(match.state, match.services);
  }
  EXPECT_EQ(checked, frames);
  EXPECT_EQ(frames, 6000);
  EXPECT_GE(overshoots, 5);  // returns from beyond an end, drawn before the ball was reflected
  EXPECT_GT(flashes, 3);
  EXPECT_GT(match.state.player.score + match.state.cpu.score, 30);
}

// When both people hold the same keys in their own terms, each sees the same of their own paddle
// and of the other's: the turned paddles are the paddles as they are. (Both arrows of an axis held
// at once are left out: in court terms the left one wins at either end.)
TEST(TurnedAround, SameKeysGiveEachPersonTheSameView) {
  VersusMatch match;
  KeysOf farOwnKeys;
  TurnedKeyboard farInCourtTerms(farOwnKeys);
  match.services.farKeys = &farInCourtTerms;
  match.Start(0.7);
  std::mt19937 rng(5);
  for (int frame = 0; frame < 90; ++frame) {  // the ball reaches no end before frame 96
    auto held = static_cast<HeldKeys>(rng() % 256);
    if (held & KeyBit(PlayKey::Left)) held = static_cast<HeldKeys>(held & ~KeyBit(PlayKey::Right));
    match.nearKeys.held = held;
    farOwnKeys.held = match.nearKeys.held;
    PlayPass(match.state, match.services);
    const MatchState turned = TurnedAround(match.state);
    ASSERT_EQ(turned.player, match.state.player) << "frame " << frame;
    ASSERT_EQ(turned.cpu, match.state.cpu) << "frame " << frame;
  }
  EXPECT_NE(match.state.player.centerX, 320);
}

// The far person's Left is the court's Right and the other way round; the other keys stay.
TEST(TurnedKeys, SwapLeftAndRightOnly) {
  const HeldKeys left = KeyBit(PlayKey::Left);
  const HeldKeys right = KeyBit(PlayKey::Right);
  const HeldKeys others = static_cast<HeldKeys>(0xFF & ~(left | right));
  const std::pair<HeldKeys, HeldKeys> cases[] = {
      {0, 0},
      {left, right},
      {right, left},
      {static_cast<HeldKeys>(left | right), static_cast<HeldKeys>(left | right)},
      {others, others},
      {static_cast<HeldKeys>(left | KeyBit(PlayKey::Smash)),
       static_cast<HeldKeys>(right | KeyBit(PlayKey::Smash))},
  };
  for (const auto& [own, court] : cases) {
    EXPECT_EQ(TurnedKeys(own), court) << int{own};
    EXPECT_EQ(TurnedKeys(TurnedKeys(own)), own);
    KeysOf keys;
    keys.held = own;
    const TurnedKeyboard turned(keys);
    for (unsigned key = 0; key < 8; ++key) {
      EXPECT_EQ(turned.IsHeld(static_cast<PlayKey>(key)), ((court >> key) & 1u) != 0);
    }
  }
}

}  // namespace
}  // namespace korvane
