// The computer's paddle: chasing the ball, reshaping, boosting and deciding when to smash.
#include "engine/computer.h"

#include <cmath>

#include "engine/court_geometry.h"
#include "engine/paddle_rules.h"
#include "engine/sound_effects.h"

namespace korvane {

namespace {

// Step towards the target when it lies more than 8 pixels from the centre.
int32_t TrackingStep(int32_t target, int32_t center, int32_t step) {
  if (target < center - 8) return -step;
  if (target > center + 8) return step;
  return 0;
}

bool WithinInset(int32_t value, int32_t center, int32_t size, int32_t inset) {
  return center - size / 2 + inset <= value && value <= center + size / 2 - inset;
}

void Reshape(Paddle& cpu, const Ball& ball) {
  if (!WithinInset(ball.x, cpu.centerX, cpu.width, 4)) Widen(cpu);
  if (!WithinInset(ball.y, cpu.centerY, cpu.height, 4)) Narrow(cpu);
}

// A second step towards a ball beyond the edge zone; returns whether it boosted.
bool BoostAxis(int32_t target, int32_t& center, int32_t size, int32_t& velocity, int32_t step) {
  if (center - size / 2 + 8 > target) {
    center -= step;
    velocity -= step;
    return true;
  }
  if (center + size / 2 - 8 < target) {
    center += step;
    velocity += step;
    return true;
  }
  return false;
}

void Boost(Paddle& cpu, const Ball& ball, int32_t step) {
  RegenerateBoost(cpu);
  if (!CanBoost(cpu)) return;
  const bool boostedX = BoostAxis(ball.x, cpu.centerX, cpu.width, cpu.velX, step);
  const bool boostedY = BoostAxis(ball.y, cpu.centerY, cpu.height, cpu.velY, step);
  if (boostedX || boostedY) SpendBoost(cpu);
}

// Arms a smash when the ball will arrive within 20 - m frames, m drawn afresh each frame.
void DecideSmash(MatchState& state, RandomSource& random) {
  Paddle& cpu = state.cpu;
  const Ball& ball = state.ball;
  if (cpu.keySmash || cpu.smashCharge < 0 || ball.vz <= 0) return;
  const double spread = state.options.hardCpu ? 6.0 : 15.0;
  const double m = std::floor(spread * random.NextUniform());
  const double framesToArrive = (192.0 - ball.z) / ball.vz;
  if (framesToArrive <= 20.0 - m) cpu.keySmash = 1;
}

void SecondThoughts(MatchState& state, RandomSource& random) {
  const double odds = 30.0 * state.options.hardCpu + 30.0;
  if (std::floor(random.NextUniform() * odds) == 0.0) state.cpu.keySmash = 0;
}

}  // namespace

void MoveComputer(MatchState& state, RandomSource& random, EffectPlayer& effects) {
  Paddle& cpu = state.cpu;
  const Ball& ball = state.ball;
  const int32_t step = 4 + state.options.hardCpu;

  cpu.velX = TrackingStep(ball.x, cpu.centerX, step);
  cpu.velY = TrackingStep(ball.y, cpu.centerY, step);
  cpu.centerX += cpu.velX;
  cpu.centerY += cpu.velY;

  Reshape(cpu, ball);
  Boost(cpu, ball, step);
  ClampToCourt(cpu);
  cpu.screenRect = FarWallRect(cpu);

  RecoverCharge(cpu);
  DecideSmash(state, random);
  SecondThoughts(state, random);
  if (ChargeOrLose(cpu, cpu.keySmash != 0)) {
    cpu.keySmash = 0;
    PlaySoundEffect(state.options, effects, sound::kLostCharge);
  }
  cpu.smashBar.bottom = SmashBarEdge(cpu, 10, 23);
}

}  // namespace korvane
