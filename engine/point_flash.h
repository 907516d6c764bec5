// One stage of the point flash: the depth frame filled over the court view in the winner's colour.
#pragma once

#include "engine/drawing_surface.h"
#include "engine/match_state.h"

namespace korvane {

inline constexpr int kPointFlashStages = 4;
// Each stage shows this long before the next: the flash lasts 300 ms.
inline constexpr int kPointFlashStageMs = 75;

// Stage 0 cross hatch, 1 diagonal cross hatch, 2 solid, all in the bright colour (green when the
// player won the point, red otherwise); 3 solid in the dark colour. Sets the view's fill and draws
// the depth frame with the pen the view already has.
void DrawPointFlashStage(DrawingSurface& view, const DepthFrame& frame, int stage, bool playerWon);

}  // namespace korvane
