// A scripted player of a given skill: it watches the match between frames and holds the keys a
// person of that skill would, looking ahead, boosting, smashing and putting spin on the ball as
// well as its skill allows. korvane-sim plays with it (--follow) and the tour's balance figures are
// measured with it. Its own mistakes come from a generator of its own, never from the match's.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string_view>

#include "engine/match_state.h"
#include "engine/services.h"

namespace korvane::sim {

struct PlayerSkill {
  std::string_view name;
  int framesPerDecision = 1;  // decides anew only every so many frames, holding its keys between
  int32_t slack = 6;          // leaves an axis alone while the target is this close to the centre
  double foresight = 0.0;     // 0 follows the ball where it is, 1 where it will reach the near end
  int32_t misjudge = 0;       // each coming ball is judged up to this many pixels off, either way
  int16_t boostFrames = 0;    // boosts towards a target beyond its reach once the ball is this many
                              // frames away (0: never)
  int32_t boostReach = 48;
  int16_t smashFrames = 0;  // holds Space once the ball is this many frames away (0: never)
  double aimChance = 0.0;   // as the ball arrives, the chance of moving across it for spin
  bool reshapes = false;    // makes the paddle wider or taller towards a target out of reach
};

// The skills, weakest first: "novice", "club", "expert".
std::span<const PlayerSkill> PlayerSkills();
const PlayerSkill* PlayerSkillNamed(std::string_view name);

class SkilledPlayer final : public KeyboardState {
 public:
  // `seed` seeds the player's own mistakes.
  SkilledPlayer(const MatchState& state, const PlayerSkill& skill, uint64_t seed);

  // Called once before each pass: the player looks at the court between frames.
  void Look();

  bool IsHeld(PlayKey key) const override { return (held_ & KeyBit(key)) != 0; }
  HeldKeys Held() const { return held_; }

 private:
  // Where the player wants its paddle's centre, judged as its skill allows.
  void JudgeComingBall();
  HeldKeys Steer(int32_t targetX, int32_t targetY, bool boostAllowed) const;
  HeldKeys Reshape(int32_t targetX, int32_t targetY) const;
  std::optional<HeldKeys> AimOnArrival();

  const MatchState& state_;
  PlayerSkill skill_;
  std::mt19937_64 mistakes_;
  HeldKeys held_ = 0;
  long looks_ = 0;
  int16_t lastVz_ = 0;
  int32_t errorX_ = 0;
  int32_t errorY_ = 0;
};

}  // namespace korvane::sim
