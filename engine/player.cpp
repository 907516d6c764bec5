// A person's paddle: sampling the keys of play and moving, boosting, reshaping and charging.
#include "engine/player.h"

#include "engine/court_geometry.h"
#include "engine/paddle_rules.h"
#include "engine/sound_effects.h"

namespace korvane {

namespace {

constexpr int32_t kPlayerStep = 4;

uint8_t Held(const KeyboardState& keys, PlayKey key) {
  return keys.IsHeld(key) ? 1 : 0;
}

void ReadPaddleKeys(Paddle& paddle, const KeyboardState& keys) {
  paddle.keyLeft = Held(keys, PlayKey::Left);
  paddle.keyRight = Held(keys, PlayKey::Right);
  paddle.keyUp = Held(keys, PlayKey::Up);
  paddle.keyDown = Held(keys, PlayKey::Down);
  paddle.keyBoost = Held(keys, PlayKey::Boost);
  paddle.keyNarrow = Held(keys, PlayKey::Narrow);
  paddle.keyWiden = Held(keys, PlayKey::Widen);
  paddle.keySmash = Held(keys, PlayKey::Smash);
}

int32_t AxisStep(uint8_t towardsLess, uint8_t towardsMore) {
  if (towardsLess) return -kPlayerStep;
  if (towardsMore) return kPlayerStep;
  return 0;
}

void Reshape(Paddle& paddle) {
  if (paddle.keyNarrow) Narrow(paddle);
  if (paddle.keyWiden) Widen(paddle);
}

// The step, the boost, the move, the reshaping and the clamp, from the paddle's key flags.
void MoveByKeys(Paddle& paddle) {
  paddle.velX = AxisStep(paddle.keyLeft, paddle.keyRight);
  paddle.velY = AxisStep(paddle.keyUp, paddle.keyDown);

  RegenerateBoost(paddle);
  if (CanBoost(paddle) && paddle.keyBoost) {
    SpendBoost(paddle);
    paddle.velX *= 2;
    paddle.velY *= 2;
  }

  paddle.centerX += paddle.velX;
  paddle.centerY += paddle.velY;
  Reshape(paddle);
  ClampToCourt(paddle);
}

// Recovery and charging while the smash key is held; "Miss" when the charge is lost.
void ChargeByKey(Paddle& paddle, const Options& options, EffectPlayer& effects) {
  RecoverCharge(paddle);
  if (ChargeOrLose(paddle, paddle.keySmash != 0)) {
    PlaySoundEffect(options, effects, sound::kLostCharge);
  }
}

}  // namespace

void ReadKeys(MatchState& state, const KeyboardState& keys) {
  ReadPaddleKeys(state.player, keys);
}

void MovePlayer(MatchState& state, EffectPlayer& effects) {
  Paddle& player = state.player;
  MoveByKeys(player);
  player.screenRect = CourtRect(player);
  ChargeByKey(player, state.options, effects);
  player.smashBar.bottom = SmashBarEdge(player, 470, -23);
}

void ReadFarKeys(MatchState& state, const KeyboardState& keys) {
  ReadPaddleKeys(state.cpu, keys);
}

void MoveFarPlayer(MatchState& state, EffectPlayer& effects) {
  Paddle& far = state.cpu;
  MoveByKeys(far);
  far.screenRect = FarWallRect(far);
  ChargeByKey(far, state.options, effects);
  far.smashBar.bottom = SmashBarEdge(far, 10, 23);
}

}  // namespace korvane
