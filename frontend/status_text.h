// The scrolling status line's text: speed, music volume and the song playing.
#pragma once

#include <string>

#include "engine/match_state.h"

namespace korvane {

// "Korvane 1.1 :: Speed 5 :: Music volume 4 :: Now playing: tune.xm :: "
std::string BuildStatusText(const MatchState& state);

// Moves the first character of the text to its end (a UTF-8 sequence counts as one character).
void RotateStatusText(std::string& text);

// The one writer of the match state's statusText: rebuilt when an option or the song changes, so
// the status line starts scrolling again from its beginning, and rotated by the status line.
class StatusText {
 public:
  explicit StatusText(MatchState& state) : state_(state) {}

  void Rebuild() { state_.statusText = BuildStatusText(state_); }
  // One tick of the status line: the text moves on by a character; what the line shows now.
  const std::string& Scroll() {
    RotateStatusText(state_.statusText);
    return state_.statusText;
  }

 private:
  MatchState& state_;
};

}  // namespace korvane
