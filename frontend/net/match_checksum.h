// What two games compare to know they play the same match: a checksum of the rules' part of the
// match state, and a copy of that part from one state into another (frontend/net/match_fields.h
// sorts the fields).
#pragma once

#include <cstdint>

#include "engine/match_state.h"

namespace korvane {

// FNV-1a over every number of the rules' part of the state, each in its own width, and over how
// many draws the match's generator has made. Each game's own part is left out.
uint32_t MatchChecksum(const MatchState& state, uint64_t drawCount);

// Copies the rules' part of `from` into `to`: going back to a frame both games agree on. Each
// game's own part of `to` stays as it is.
void CopyMatchFields(const MatchState& from, MatchState& to);

}  // namespace korvane
