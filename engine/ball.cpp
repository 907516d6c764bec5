// The ball: flight, wall bounces, its sprite and depth frame, and the returns and misses at both ends.
//
// The ball's fields are 16-bit. Beyond that range (only reachable after thousands of returns in one
// rally) every store saturates at -32768 or 32767 instead of wrapping; the same holds for pointValue.
#include "engine/ball.h"

#include <algorithm>
#include <cmath>

#include "engine/court_geometry.h"
#include "engine/opponents.h"
#include "engine/paddle_rules.h"
#include "engine/sound_effects.h"

namespace korvane {

namespace {

// Reflects the position about the wall zone's edge `low` or `high` and reverses the speed.
bool BounceAxis(int16_t& position, int16_t& speed, int low, int high) {
  if (position <= low) {
    position = SaturateToInt16(2.0 * low - position);
  } else if (position >= high) {
    position = SaturateToInt16(2.0 * high - position);
  } else {
    return false;
  }
  speed = SaturateToInt16(-static_cast<double>(speed));
  return true;
}

void FlyAndBounce(MatchState& state, EffectPlayer& effects) {
  Ball& ball = state.ball;
  ball.x = SaturatingAdd16(ball.x, ball.vx);
  ball.y = SaturatingAdd16(ball.y, ball.vy);
  ball.z = SaturatingAdd16(ball.z, ball.vz);
  if (BounceAxis(ball.x, ball.vx, 16, 624)) PlaySoundEffect(state.options, effects, sound::kWallBounce);
  if (BounceAxis(ball.y, ball.vy, 16, 464)) PlaySoundEffect(state.options, effects, sound::kWallBounce);
}

void PlaceSprite(MatchState& state) {
  PlaceSpriteAt(state.ball, state.ball.z);
  state.depthFrame = DepthFrameAt(state.ball.z);
}

// Sideways speed a return passes on: a quarter of the paddle's move, rounded half to even.
int16_t Spin(int32_t paddleVelocity, int16_t speed) {
  return SaturateToInt16(RoundHalfEven(paddleVelocity / 4.0 + speed));
}

// The hard computer standing still on an axis speeds the ball up on it, or sends a still ball
// off at random.
int16_t HardStandingSpin(int16_t speed, RandomSource& random) {
  if (speed < 0) return SaturatingAdd16(speed, -1);
  if (speed > 0) return SaturatingAdd16(speed, 1);
  return static_cast<int16_t>(1 - std::floor(3 * random.NextUniform()));
}

// Whether the far paddle standing still speeds the ball up: the hard computer's way, or a tour
// opponent's that plays so (the option then plays no part). A person at the far end (a versus
// match) returns as the player does.
bool FarStandingSpins(const MatchState& state) {
  if (state.versus == 1) return false;
  if (state.opponent != 0) {
    const OpponentStyle* opponent = OpponentNumbered(state.opponent);
    return opponent != nullptr && opponent->standingSpin;
  }
  return state.options.hardCpu != 0;
}

// The spin of a far-end return.
int16_t FarSpin(const MatchState& state, int32_t paddleVelocity, int16_t speed,
                RandomSource& random) {
  if (paddleVelocity == 0 && FarStandingSpins(state)) return HardStandingSpin(speed, random);
  return Spin(paddleVelocity, speed);
}

// The depth change of a smash: floor(charge / 7) more speed away from the paddle.
int32_t SmashBonus(const Paddle& paddle) {
  return static_cast<int32_t>(std::floor(paddle.smashCharge / 7.0));
}

void RaiseRallyValue(MatchState& state) {
  state.pointValue = SaturatingAdd16(state.pointValue, state.progressiveStep);
}

void NearEnd(MatchState& state, EffectPlayer& effects) {
  Ball& ball = state.ball;
  Paddle& player = state.player;
  const Box& rect = player.screenRect;
  if (ball.x < rect.left || ball.x > rect.right || ball.y < rect.top || ball.y > rect.bottom) {
    state.cpu.scored = 1;
    return;
  }
  ball.z = SaturateToInt16(-static_cast<double>(ball.z));
  ball.vz = SaturateToInt16(-static_cast<double>(ball.vz));
  ball.vx = Spin(player.velX, ball.vx);
  ball.vy = Spin(player.velY, ball.vy);
  if (player.smashCharge > 0) {
    ball.vz = SaturatingAdd16(ball.vz, SmashBonus(player));
    PlaySoundEffect(state.options, effects, sound::kSmash);
    ReleaseCharge(player);
  } else {
    ball.vz = NormalReturnSpeed(ball.vz);
    PlaySoundEffect(state.options, effects, sound::kReturn);
  }
  RaiseRallyValue(state);
}

void FarEnd(MatchState& state, RandomSource& random, EffectPlayer& effects) {
  Ball& ball = state.ball;
  Paddle& cpu = state.cpu;
  const double halfWidth = cpu.width / 2.0;
  const double halfHeight = cpu.height / 2.0;
  if (ball.x < cpu.centerX - halfWidth || ball.x > cpu.centerX + halfWidth ||
      ball.y < cpu.centerY - halfHeight || ball.y > cpu.centerY + halfHeight) {
    state.player.scored = 1;
    return;
  }
  ball.vz = SaturateToInt16(-static_cast<double>(ball.vz));
  ball.z = SaturateToInt16(384.0 - ball.z);
  ball.vx = FarSpin(state, cpu.velX, ball.vx, random);
  ball.vy = FarSpin(state, cpu.velY, ball.vy, random);
  if (cpu.smashCharge > 0) {
    ball.vz = SaturatingAdd16(ball.vz, -SmashBonus(cpu));
    PlaySoundEffect(state.options, effects, sound::kSmash);
    ReleaseCharge(cpu);
    cpu.keySmash = 0;
  } else {
    ball.vz = NormalReturnSpeed(ball.vz);
    PlaySoundEffect(state.options, effects, sound::kReturn);
  }
  RaiseRallyValue(state);
}

}  // namespace

void PlaceSpriteAt(Ball& ball, int z) {
  const double size = std::min(RoundHalfEven(32 - z / 10.0), 32.0);
  ball.spriteSize = SaturateToInt16(size);
  const double scale = DepthScale(z);
  ball.spriteLeft = SaturateToInt16(RoundHalfEven(z + scale * ball.x - ball.spriteSize / 2.0));
  ball.spriteTop =
      SaturateToInt16(RoundHalfEven(scale * ball.y + 0.75 * z - ball.spriteSize / 2.0));
}

int16_t NormalReturnSpeed(int16_t v) { return SaturateToInt16(std::floor(0.9 * v + 0.1)); }

void MoveBall(MatchState& state, RandomSource& random, EffectPlayer& effects) {
  FlyAndBounce(state, effects);
  PlaceSprite(state);
  if (state.ball.z <= 0) {
    NearEnd(state, effects);
  } else if (state.ball.z >= kFarDepth) {
    FarEnd(state, random, effects);
  }
}

}  // namespace korvane
