// Rectangles and ellipses drawn straight into pixels, with the outline and fill rules of the game's
// surface.
#pragma once

#include <cstdint>

#include "engine/drawing_surface.h"
#include "engine/match_state.h"
#include "platform/surface/pixel_buffer.h"

namespace korvane {

struct PenSettings {
  uint32_t pixel = 0xFF000000u;
  int width = 1;  // 1 or 2
};

struct FillSettings {
  uint32_t pixel = 0xFF000000u;
  FillStyle style = FillStyle::Transparent;
};

// Fills columns first..last of row y with the fill (solid, or hatch lines leaving the gaps alone).
void FillSpan(const PixelBuffer& pixels, int y, int first, int last, const FillSettings& fill);

// Coverage rules, for a box given as (left, top, right, bottom) in either order:
// - with a 1-pixel pen the figure covers columns left..right-1 and rows top..bottom-1;
// - a 2-pixel pen adds one pixel all round outside that (its outline is centred on the 1-pixel
// one),
//   so the inside is the same for both widths;
// - a box with no width or no height draws nothing (an empty smash meter shows no bar).
void DrawRectangle(const PixelBuffer& pixels, Box box, const PenSettings& pen,
                   const FillSettings& fill);

// The ellipse inscribed in the box: per row, the pixels whose centres lie inside it (at least the
// middle one), so that it touches all four sides of its box and is symmetric; the outline is every
// pixel of it with a four-way neighbour outside, two such layers for a 2-pixel pen.
void DrawEllipse(const PixelBuffer& pixels, Box box, const PenSettings& pen,
                 const FillSettings& fill);

}  // namespace korvane
