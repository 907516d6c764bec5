// A scripted player of a given skill.
#include "tools/sim/skilled_player.h"

#include <array>
#include <cmath>

#include "engine/flight_ahead.h"

namespace korvane::sim {

namespace {

// Fields in PlayerSkill's order: expert decides every frame with slack 4, while novice never
// smashes or reshapes and has the widest misjudgement after club's.
constexpr std::array<PlayerSkill, 3> kSkills = {{
    // name, decision, slack, foresight, misjudge, boost frames, reach, smash frames, aim, reshapes
    {"novice", 2, 8, 0.2, 16, 24, 64, 0, 0.05, false},
    {"club", 2, 6, 0.6, 24, 30, 48, 8, 0.3, true},
    {"expert", 1, 4, 1.0, 8, 60, 40, 16, 0.6, true},
}};

constexpr int32_t kPlayerStep = 4;

// Frames until the coming ball reaches the near end.
double FramesToArrive(const Ball& ball) {
  // Ball depth over its approach speed: z 400 with vz -8 gives 50 frames.
  return ball.z / static_cast<double>(-ball.vz);
}

// With center 300 and slack 6, a target of 290 holds `less`, 310 holds `more`, and anything from
// 294 to 306 holds neither.
HeldKeys AxisKeys(int32_t target, int32_t center, int32_t slack, PlayKey less, PlayKey more) {
  if (target < center - slack) return KeyBit(less);
  if (target > center + slack) return KeyBit(more);
  return 0;
}

}  // namespace

std::span<const PlayerSkill> PlayerSkills() {
  return kSkills;
}

// A linear search over the three skills; an unknown name gives nullptr.
const PlayerSkill* PlayerSkillNamed(std::string_view name) {
  for (const PlayerSkill& skill : kSkills) {
    if (skill.name == name) return &skill;
  }
  return nullptr;
}

SkilledPlayer::SkilledPlayer(const MatchState& state, const PlayerSkill& skill, uint64_t seed)
    : state_(state), skill_(skill), mistakes_(seed) {}

void SkilledPlayer::JudgeComingBall() {
  const int16_t vz = state_.ball.vz;
  // A ball counts as newly coming on the first look where vz turns negative; its error is drawn
  // once then and kept for the whole approach, and misjudge 0 draws nothing from the generator.
  const bool newlyComing = vz < 0 && lastVz_ >= 0;
  lastVz_ = vz;
  if (!newlyComing || skill_.misjudge == 0) return;
  std::uniform_int_distribution<int32_t> error(-skill_.misjudge, skill_.misjudge);
  errorX_ = error(mistakes_);
  errorY_ = error(mistakes_);
}

HeldKeys SkilledPlayer::Steer(int32_t targetX, int32_t targetY, bool boostAllowed) const {
  const Paddle& paddle = state_.player;
  HeldKeys keys = AxisKeys(targetX, paddle.centerX, skill_.slack, PlayKey::Left, PlayKey::Right) |
                  AxisKeys(targetY, paddle.centerY, skill_.slack, PlayKey::Up, PlayKey::Down);
  // The vertical reach is half the horizontal one: with boostReach 48, Boost is held beyond 48
  // pixels across or 24 up or down.
  const bool farX = std::abs(targetX - paddle.centerX) > skill_.boostReach;
  const bool farY = std::abs(targetY - paddle.centerY) > skill_.boostReach / 2;
  if (boostAllowed && (farX || farY)) keys |= KeyBit(PlayKey::Boost);
  return keys;
}

// Wider when the target lies beyond the paddle's sides, taller when beyond its top or bottom.
HeldKeys SkilledPlayer::Reshape(int32_t targetX, int32_t targetY) const {
  const Paddle& paddle = state_.player;
  // Out means beyond the paddle's half size less a 4-pixel margin; when both axes are out or both
  // are in, the shape is left alone.
  const bool outX = std::abs(targetX - paddle.centerX) > paddle.width / 2 - 4;
  const bool outY = std::abs(targetY - paddle.centerY) > paddle.height / 2 - 4;
  if (outX == outY) return 0;
  return KeyBit(outX ? PlayKey::Widen : PlayKey::Narrow);
}

// As the ball arrives, a move across it that still returns it, away from the far paddle.
std::optional<HeldKeys> SkilledPlayer::AimOnArrival() {
  const Ball& ball = state_.ball;
  // Only on the last look before arrival, where the next step takes z to zero or below; the chance
  // is drawn only then.
  if (skill_.aimChance <= 0.0 || ball.vz >= 0 || ball.z + ball.vz > 0) return std::nullopt;
  if (std::uniform_real_distribution<double>(0.0, 1.0)(mistakes_) >= skill_.aimChance) {
    return std::nullopt;
  }
  const Paddle& paddle = state_.player;
  const int32_t nextX = NextFramePosition(ball.x, ball.vx, 16, 624);
  const int32_t nextY = NextFramePosition(ball.y, ball.vy, 16, 464);
  const int directionX = nextX < state_.cpu.centerX ? -1 : 1;
  const int directionY = nextY < state_.cpu.centerY ? -1 : 1;
  // Tries a double step with Boost first, then a single step, taking the first that still keeps
  // the ball's next position within the paddle's half width and half height; if neither does, Look
  // decides as usual.
  for (const int32_t step : {2 * kPlayerStep, kPlayerStep}) {
    const int32_t movedX = paddle.centerX + directionX * step;
    const int32_t movedY = paddle.centerY + directionY * step;
    const bool coversX = std::abs(nextX - movedX) <= paddle.width / 2;
    const bool coversY = std::abs(nextY - movedY) <= paddle.height / 2;
    if (!coversX || !coversY) continue;
    HeldKeys keys = KeyBit(directionX < 0 ? PlayKey::Left : PlayKey::Right) |
                    KeyBit(directionY < 0 ? PlayKey::Up : PlayKey::Down);
    if (step == 2 * kPlayerStep) keys |= KeyBit(PlayKey::Boost);
    // Keeps Smash held if the previous decision held it.
    if (held_ & KeyBit(PlayKey::Smash)) keys |= KeyBit(PlayKey::Smash);
    return keys;
  }
  return std::nullopt;
}

void SkilledPlayer::Look() {
  ++looks_;
  JudgeComingBall();
  // An aim replaces the held keys at once, even between decision frames; looks_ has already been
  // counted.
  if (const std::optional<HeldKeys> aim = AimOnArrival()) {
    held_ = *aim;
    return;
  }
  // With framesPerDecision 2 the player decides on looks 2, 4, 6 and keeps its keys on the others.
  if (looks_ % skill_.framesPerDecision != 0) return;
  const Ball& ball = state_.ball;
  // A ball going away is followed where it is, without boost.
  if (ball.vz > 0) {
    held_ = Steer(ball.x, ball.y, false);
    return;
  }
  const double frames = FramesToArrive(ball);
  const double arrivalX = FoldedBetweenWalls(ball.x + ball.vx * frames, 16, 624);
  const double arrivalY = FoldedBetweenWalls(ball.y + ball.vy * frames, 16, 464);
  // Foresight blends now and arrival: foresight 0.6, ball.x 100 and arrivalX 300 give 220, then
  // the approach's error is added.
  const auto targetX =
      static_cast<int32_t>(std::lround(ball.x + skill_.foresight * (arrivalX - ball.x))) + errorX_;
  const auto targetY =
      static_cast<int32_t>(std::lround(ball.y + skill_.foresight * (arrivalY - ball.y))) + errorY_;
  held_ = Steer(targetX, targetY, frames <= skill_.boostFrames);
  if (skill_.reshapes) held_ |= Reshape(targetX, targetY);
  if (skill_.smashFrames > 0 && frames <= skill_.smashFrames) held_ |= KeyBit(PlayKey::Smash);
}

}  // namespace korvane::sim
