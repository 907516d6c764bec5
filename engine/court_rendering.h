// DrawCourt: one frame of a match built in the back buffer and shown on the court view in one copy.
#pragma once

#include <array>

#include "engine/drawing_surface.h"
#include "engine/match_state.h"

namespace korvane {

// The ball sprite sheets exist for sizes 12 to 32: sheet n is 2n x n, mask left, image right.
inline constexpr int kSmallestBallSheet = 12;
inline constexpr int kLargestBallSheet = 32;
inline constexpr int kBallSheetCount = kLargestBallSheet - kSmallestBallSheet + 1;

// The surfaces a frame is drawn with.
struct CourtSurfaces {
  DrawingSurface* buffer = nullptr;  // picBuffer: the back buffer, background = the court picture
  DrawingSurface* view = nullptr;    // picMain: the court view the player sees
  // picBall(12..32) at index size - 12; a missing sheet leaves the ball out of the frame.
  std::array<const DrawingSurface*, kBallSheetCount> ballSheets{};
};

// Draws the frame the state describes into `buffer` and copies it to `view`; changes no state.
void DrawCourt(const MatchState& state, const CourtSurfaces& surfaces);

// Where a frame can draw over the court picture: the computer's paddle, the depth frame's four
// sides, the ball, the player's paddle, the meters and the lamps, each as a box (right and bottom
// excluded, left above right and top above bottom) with room for the pens, drawn or not. Between
// two frames only these boxes of either frame can change; the window repaints just them.
inline constexpr std::size_t kFrameFigureCount = 11;
std::array<Box, kFrameFigureCount> FrameFigureBoxes(const MatchState& state);

}  // namespace korvane
