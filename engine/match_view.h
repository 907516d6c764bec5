// The window's side of a match: what a running match shows and asks of the window.
#pragma once

#include <string>

#include "engine/match_state.h"

namespace korvane {

// The end-of-match texts for the statistics panel.
struct MatchStatistics {
  std::string playerScore;  // "Score: 30"
  std::string cpuScore;     // "Score: 20"
  std::string winner;       // "Player", "Computer" or "-"
  std::string timeSpent;    // "2min 5s"
};

class MatchView {
 public:
  virtual ~MatchView() = default;

  // The score line (lblGameStats) and the loop counter (lblLoop).
  virtual void ShowScoreLine(const std::string& text) = 0;
  virtual void ShowLoopLine(const std::string& text) = 0;

  // Draws the frame the state describes and shows it on the court view.
  virtual void DrawFrame(const MatchState& state) = 0;

  // The 300 ms point flash over the depth frame, green when the player won the point, red otherwise.
  // Handles no events while it runs.
  virtual void FlashPoint(const DepthFrame& frame, bool playerWon) = 0;

  // Puts the window back between matches: menus, pause banner, statistics, setup panel, title timer.
  virtual void ShowMatchEnd(const MatchStatistics& statistics) = 0;
};

}  // namespace korvane
