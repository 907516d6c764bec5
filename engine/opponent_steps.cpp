// The steps by which a tour opponent plays the far paddle, in the computer's place.
#include "engine/opponent_steps.h"

#include <cmath>

#include "engine/court_geometry.h"
#include "engine/flight_ahead.h"
#include "engine/paddle_rules.h"
#include "engine/sound_effects.h"

namespace korvane {

namespace {

// The court's centre, the target of the Home idle habit.
constexpr CourtPoint kMiddle{320, 240};

// Linear lean from `from` towards `to`: from 100 to 300 with share 0.3 gives 160, rounded half to
// even.
int32_t Toward(int32_t from, double to, double share) {
  return static_cast<int32_t>(RoundHalfEven(from + share * (to - from)));
}

// The dead zone is inclusive: with centre 300, dead zone 12 and step 3, targets 288..312 give 0,
// below -3, above +3.
int32_t AxisStep(int32_t target, int32_t center, const OpponentStyle& style) {
  if (target < center - style.deadZone) return -style.step;
  if (target > center + style.deadZone) return style.step;
  return 0;
}

// Moves one more step when the target lies past the paddle's edge pulled in by boostInset, adding
// it to velocity so velX or velY holds the follow and boost together. With centre 300, width 100
// and inset 8, a target below 258 moves left.
bool BoostAxis(int32_t target, int32_t& center, int32_t size, int32_t& velocity,
               const OpponentStyle& style) {
  if (center - size / 2 + style.boostInset > target) {
    center -= style.step;
    velocity -= style.step;
    return true;
  }
  if (center + size / 2 - style.boostInset < target) {
    center += style.step;
    velocity += style.step;
    return true;
  }
  return false;
}

// The largest move towards `direction`, up to `most` in steps of 4, after which the paddle still
// covers the ball's next position; nothing when no move (not even none) does.
std::optional<int32_t> SpinMove(int32_t ballNext, int32_t center, int32_t size, int direction,
                                int32_t most) {
  // Tries most, most - 4, and so on: with most 8, centre 300, width 64 and ballNext 330 going
  // right, a move of 8 spans 276..340 and covers the ball, so 8 is returned.
  for (int32_t move = most; move >= 0; move -= 4) {
    const int32_t moved = center + direction * move;
    if (moved - size / 2 <= ballNext && ballNext <= moved + size / 2) return direction * move;
  }
  return std::nullopt;
}

int AwayFrom(int32_t ballNext, int32_t playerCenter) {
  // A ball exactly on the player's centre counts as to the right.
  return ballNext < playerCenter ? -1 : 1;
}

}  // namespace

CourtPoint ArrivalPoint(const Ball& ball) {
  // Frames until z reaches 192, each axis flown straight then folded: z 92 and vz 4 give 25
  // frames, x 600 with vx 4 reaches 700 and folds to 548.
  const double frames = (192.0 - ball.z) / ball.vz;
  return {
      static_cast<int32_t>(RoundHalfEven(FoldedBetweenWalls(ball.x + ball.vx * frames, 16, 624))),
      static_cast<int32_t>(RoundHalfEven(FoldedBetweenWalls(ball.y + ball.vy * frames, 16, 464)))};
}

bool ArrivesThisFrame(const Ball& ball) {
  return ball.vz > 0 && ball.z + ball.vz >= kFarDepth;
}

std::optional<CourtPoint> TargetOf(const OpponentStyle& style, const Ball& ball) {
  // The ball is its business only while it comes towards the far end and has reached wakeDepth.
  const bool itsBusiness = ball.vz > 0 && ball.z >= style.wakeDepth;
  if (!itsBusiness) {
    switch (style.idle) {
      case IdleHabit::Chase:
        return CourtPoint{ball.x, ball.y};
      case IdleHabit::Home:
        return kMiddle;
      case IdleHabit::Still:
        return std::nullopt;
    }
  }
  // Foresight 0 skips the arrival sum; with 0.8, ball.x 200 and arrival 400 give 360.
  if (style.foresight == 0.0) return CourtPoint{ball.x, ball.y};
  const CourtPoint arrival = ArrivalPoint(ball);
  return CourtPoint{Toward(ball.x, arrival.x, style.foresight),
                    Toward(ball.y, arrival.y, style.foresight)};
}

void Follow(Paddle& cpu, const std::optional<CourtPoint>& target, const OpponentStyle& style) {
  // No target leaves both velocities at 0 and the paddle in place; they are overwritten every
  // frame, and BoostTowards adds to them.
  cpu.velX = target ? AxisStep(target->x, cpu.centerX, style) : 0;
  cpu.velY = target ? AxisStep(target->y, cpu.centerY, style) : 0;
  cpu.centerX += cpu.velX;
  cpu.centerY += cpu.velY;
}

void KeepShape(Paddle& cpu, const Ball& ball, const OpponentStyle& style) {
  // A hold width of 0 reshapes by the ball's place, with a 4-pixel margin inside each edge;
  // otherwise width steps towards holdWidth and stops on it.
  if (style.holdWidth == 0) {
    const bool reachX =
        cpu.centerX - cpu.width / 2 + 4 <= ball.x && ball.x <= cpu.centerX + cpu.width / 2 - 4;
    if (!reachX) Widen(cpu);
    const bool reachY =
        cpu.centerY - cpu.height / 2 + 4 <= ball.y && ball.y <= cpu.centerY + cpu.height / 2 - 4;
    if (!reachY) Narrow(cpu);
    return;
  }
  if (cpu.width < style.holdWidth) Widen(cpu);
  if (cpu.width > style.holdWidth) Narrow(cpu);
}

bool BoostTowards(Paddle& cpu, const Ball& ball, const std::optional<CourtPoint>& target,
                  const OpponentStyle& style) {
  // Regeneration runs first so energy comes back on every frame, even one that does not boost.
  RegenerateBoost(cpu);
  if (style.boostInset < 0 || !target || !CanBoost(cpu)) return false;
  // With boostFrames set, a boost needs the ball coming within that many frames: for 40, z 32 with
  // vz 4 is 40 frames and may boost, z 28 is 41 and may not.
  if (style.boostFrames > 0 && (ball.vz <= 0 || (192.0 - ball.z) / ball.vz > style.boostFrames)) {
    return false;
  }
  const bool boostedX = BoostAxis(target->x, cpu.centerX, cpu.width, cpu.velX, style);
  const bool boostedY = BoostAxis(target->y, cpu.centerY, cpu.height, cpu.velY, style);
  if (!boostedX && !boostedY) return false;
  SpendBoost(cpu);
  return true;
}

bool SpinOnArrival(MatchState& state, const OpponentStyle& style, RandomSource& random) {
  const Ball& ball = state.ball;
  // The draw is taken only when the opponent can spin and the ball arrives this frame, so other
  // frames use no random value.
  if (style.spinChance <= 0.0 || !ArrivesThisFrame(ball)) return false;
  const double r = random.NextUniform();
  if (r >= style.spinChance) return false;
  Paddle& cpu = state.cpu;
  const int32_t nextX = NextFramePosition(ball.x, ball.vx, 16, 624);
  const int32_t nextY = NextFramePosition(ball.y, ball.vy, 16, 464);
  int directionX = AwayFrom(nextX, state.player.centerX);
  int directionY = AwayFrom(nextY, state.player.centerY);
  if (!style.aimsAway) {
    // The same draw picks one of the four diagonals.
    const int quarter = static_cast<int>(std::floor(4 * r / style.spinChance));
    directionX = quarter < 2 ? -1 : 1;
    directionY = quarter % 2 == 0 ? -1 : 1;
  }
  const auto moveX = SpinMove(nextX, cpu.centerX, cpu.width, directionX, style.spinMove);
  const auto moveY = SpinMove(nextY, cpu.centerY, cpu.height, directionY, style.spinMove);
  // Both axes must still cover the ball, and at least one must actually move, or the frame falls
  // back to following.
  if (!moveX || !moveY || (*moveX == 0 && *moveY == 0)) return false;
  cpu.velX = *moveX;
  cpu.velY = *moveY;
  cpu.centerX += cpu.velX;
  cpu.centerY += cpu.velY;
  return true;
}

void DecideOpponentSmash(MatchState& state, const OpponentStyle& style, RandomSource& random) {
  Paddle& cpu = state.cpu;
  const Ball& ball = state.ball;
  // Arming needs no smash already armed, a charge not recovering and the ball coming.
  const bool canArm = style.smashWindow > 0 && !cpu.keySmash && cpu.smashCharge >= 0 && ball.vz > 0;
  // Brisk's window of 14 lets z 150 with vz 3 (14 frames) take its draw.
  if (canArm && (192.0 - ball.z) / ball.vz <= style.smashWindow) {
    if (random.NextUniform() < style.smashChance) cpu.keySmash = 1;
  }
  if (cpu.keySmash && style.smashDoubts > 0) {
    // The smash is given up for a draw below 1/smashDoubts: about 1 in 40 armed frames for 40.
    if (std::floor(random.NextUniform() * style.smashDoubts) == 0.0) cpu.keySmash = 0;
  }
}

void MoveOpponent(MatchState& state, RandomSource& random, EffectPlayer& effects) {
  const OpponentStyle* style = OpponentNumbered(state.opponent);
  if (style == nullptr) return;
  Paddle& cpu = state.cpu;
  const Ball& ball = state.ball;

  const std::optional<CourtPoint> target = TargetOf(*style, ball);
  KeepShape(cpu, ball, *style);
  // A spin replaces following and boosting for the frame, but boost energy still regenerates.
  if (SpinOnArrival(state, *style, random)) {
    RegenerateBoost(cpu);
  } else {
    Follow(cpu, target, *style);
    BoostTowards(cpu, ball, target, *style);
  }
  // Clamping comes before the far-wall projection so the drawn rectangle matches the kept
  // position.
  ClampToCourt(cpu);
  cpu.screenRect = FarWallRect(cpu);

  RecoverCharge(cpu);
  DecideOpponentSmash(state, *style, random);
  // A lost charge disarms the smash and plays its sound.
  if (ChargeOrLose(cpu, cpu.keySmash != 0)) {
    cpu.keySmash = 0;
    PlaySoundEffect(state.options, effects, sound::kLostCharge);
  }
  cpu.smashBar.bottom = SmashBarEdge(cpu, 10, 23);
}

}  // namespace korvane
