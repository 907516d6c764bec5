// What two games compare to know they play the same match: a checksum of the rules' part of the
// match state, and a copy of that part from one state into another.
#pragma once

#include <cstdint>

#include "engine/match_state.h"

namespace korvane {

// FNV-1a over every field the match's rules write: both paddles, the ball, the depth frame, the
// rally's value, the limits, the progressive step, versus and gameOver, and how many draws the
// match's generator has made. The options, the pause, the quit request, the start tick and the
// music and status texts belong to each game alone and are left out.
uint32_t MatchChecksum(const MatchState& state, uint64_t drawCount);

// Copies the fields the checksum covers but gameOver from `from` into `to`: going back to a frame
// both games agree on. The options, flags and texts of `to` stay its own.
void CopyMatchFields(const MatchState& from, MatchState& to);

}  // namespace korvane
