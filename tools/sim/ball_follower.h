// A scripted player that watches the match: it steers towards the ball, boosts to reach it, charges
// smashes as the ball comes near and reshapes its paddle now and then. Tests and benchmarks use it
// for long rallies, smashes and keys that change as a real player's do.
#pragma once

#include <cstdint>

#include "engine/match_state.h"
#include "engine/services.h"

namespace korvane::sim {

class BallFollower final : public KeyboardState {
 public:
  // A player who decides anew only every `framesPerDecision` frames and holds the keys meanwhile,
  // as a person does at high speeds.
  explicit BallFollower(const MatchState& state, int framesPerDecision = 1)
      : state_(state), framesPerDecision_(framesPerDecision) {}

  // Called once before each pass: the player looks at the court between frames.
  void Look() {
    ++looks_;
    if (looks_ % framesPerDecision_ != 0) return;
    const Ball& ball = state_.ball;
    const Paddle& paddle = state_.player;
    const int32_t dx = ball.x - paddle.centerX;
    const int32_t dy = ball.y - paddle.centerY;
    const bool coming = ball.vz < 0;
    held_ = 0;
    if (dx < -kSlack) held_ |= KeyBit(PlayKey::Left);
    if (dx > kSlack) held_ |= KeyBit(PlayKey::Right);
    if (dy < -kSlack) held_ |= KeyBit(PlayKey::Up);
    if (dy > kSlack) held_ |= KeyBit(PlayKey::Down);
    if (coming && ball.z < 60 && (dx > 48 || dx < -48)) held_ |= KeyBit(PlayKey::Boost);
    if (coming && ball.z < 40 && looks_ % 3 != 0) held_ |= KeyBit(PlayKey::Smash);
    if (looks_ % 400 < 6) held_ |= KeyBit(PlayKey::Narrow);
    if (looks_ % 400 >= 200 && looks_ % 400 < 204) held_ |= KeyBit(PlayKey::Widen);
  }

  bool IsHeld(PlayKey key) const override { return (held_ & KeyBit(key)) != 0; }

 private:
  static constexpr int32_t kSlack = 6;

  const MatchState& state_;
  int framesPerDecision_;
  HeldKeys held_ = 0;
  long looks_ = 0;
};

}  // namespace korvane::sim
