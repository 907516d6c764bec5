// The scrolling status line's text: speed, music volume and the song playing.
#pragma once

#include <string>

#include "engine/match_state.h"

namespace korvane {

// "Korvane 1.1 :: Speed 5 :: Music volume 4 :: Now playing: tune.xm :: "
std::string BuildStatusText(const MatchState& state);

// Rebuilds statusText, so the status line starts scrolling again from its beginning.
void UpdateStatusText(MatchState& state);

// Moves the first character of the text to its end (a UTF-8 sequence counts as one character).
void RotateStatusText(std::string& text);

}  // namespace korvane
