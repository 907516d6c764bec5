// The player's paddle: sampling the keys of play and moving, boosting, reshaping and charging.
#include "engine/player.h"

#include "engine/paddle_rules.h"
#include "engine/sound_effects.h"

namespace korvane {

namespace {

constexpr int32_t kPlayerStep = 4;

uint8_t Held(const KeyboardState& keys, PlayKey key) {
  return keys.IsHeld(key) ? 1 : 0;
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

}  // namespace

void ReadKeys(MatchState& state, const KeyboardState& keys) {
  Paddle& player = state.player;
  player.keyLeft = Held(keys, PlayKey::Left);
  player.keyRight = Held(keys, PlayKey::Right);
  player.keyUp = Held(keys, PlayKey::Up);
  player.keyDown = Held(keys, PlayKey::Down);
  player.keyBoost = Held(keys, PlayKey::Boost);
  player.keyNarrow = Held(keys, PlayKey::Narrow);
  player.keyWiden = Held(keys, PlayKey::Widen);
  player.keySmash = Held(keys, PlayKey::Smash);
}

void MovePlayer(MatchState& state, EffectPlayer& effects) {
  Paddle& player = state.player;
  player.velX = AxisStep(player.keyLeft, player.keyRight);
  player.velY = AxisStep(player.keyUp, player.keyDown);

  RegenerateBoost(player);
  if (CanBoost(player) && player.keyBoost) {
    SpendBoost(player);
    player.velX *= 2;
    player.velY *= 2;
  }

  player.centerX += player.velX;
  player.centerY += player.velY;
  Reshape(player);
  ClampToCourt(player);
  player.screenRect = CourtRect(player);

  RecoverCharge(player);
  if (ChargeOrLose(player, player.keySmash != 0)) {
    PlaySoundEffect(state.options, effects, sound::kLostCharge);
  }
  player.smashBar.bottom = SmashBarEdge(player, 470, -23);
}

}  // namespace korvane
