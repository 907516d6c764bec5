// The steps by which a tour opponent plays the far paddle, in the computer's place: where it looks,
// how it follows, keeps its shape, boosts, spins the ball on its return and smashes. Each step
// reads the opponent's numbers (opponents.h); random draws come only from the match's generator.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/match_state.h"
#include "engine/opponents.h"
#include "engine/services.h"

namespace korvane {

// A point on the far wall, in court pixels.
struct CourtPoint {
  int32_t x = 0;
  int32_t y = 0;

  friend bool operator==(const CourtPoint&, const CourtPoint&) = default;
};

// Where the ball will cross the far wall, the side walls bounced off on the way (it must be coming:
// vz > 0).
CourtPoint ArrivalPoint(const Ball& ball);

// Where the opponent wants its paddle's centre this frame: the ball, leaning by its foresight
// towards where it will arrive; while the ball is not its business, what its idle habit says
// (nothing: stand still).
std::optional<CourtPoint> TargetOf(const OpponentStyle& style, const Ball& ball);

// Whether the ball reaches the far wall in this frame's flight.
bool ArrivesThisFrame(const Ball& ball);

// Tracking: one step towards the target on each axis beyond the dead zone; sets velX and velY and
// moves the paddle.
void Follow(Paddle& cpu, const std::optional<CourtPoint>& target, const OpponentStyle& style);

// The shape: towards a ball out of reach as the computer does, or 4 pixels a frame towards the
// width the opponent holds to.
void KeepShape(Paddle& cpu, const Ball& ball, const OpponentStyle& style);

// A second step towards a target beyond the paddle's edge less the inset, paid for as the
// computer's boost, when the ball is near enough for the opponent to care; returns whether it
// boosted.
bool BoostTowards(Paddle& cpu, const Ball& ball, const std::optional<CourtPoint>& target,
                  const OpponentStyle& style);

// As the ball arrives, a move across it that still returns it, for spin. Draws one value when the
// ball arrives and the opponent spins at all; returns whether it moved for spin (velX, velY and the
// centre then hold that move on both axes).
bool SpinOnArrival(MatchState& state, const OpponentStyle& style, RandomSource& random);

// Arming a smash for the coming ball (one draw when it could arm), then the doubts that may give it
// up (one draw while armed, when the opponent has doubts).
void DecideOpponentSmash(MatchState& state, const OpponentStyle& style, RandomSource& random);

// One frame of the opponent the match names (state.opponent, 1..10).
void MoveOpponent(MatchState& state, RandomSource& random, EffectPlayer& effects);

}  // namespace korvane
