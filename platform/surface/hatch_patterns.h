// The 8 x 8 hatch patterns of the fill styles, anchored to the surface's origin.
#pragma once

#include <array>
#include <cstdint>

#include "engine/drawing_surface.h"

namespace korvane {

// One byte per row (y & 7); bit (x & 7) set where the hatch line lies.
using HatchPattern = std::array<uint8_t, 8>;

// Horizontal: row 3 of every 8 x 8 cell.
inline constexpr HatchPattern kHorizontalHatch = {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00};
// Vertical: column 4 of every 8 x 8 cell.
inline constexpr HatchPattern kVerticalHatch = {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10};
// Upward diagonal, lower left to upper right: x + y == 7 (mod 8).
inline constexpr HatchPattern kUpwardDiagonalHatch = {0x80, 0x40, 0x20, 0x10,
                                                      0x08, 0x04, 0x02, 0x01};
// Downward diagonal, upper left to lower right: x == y (mod 8).
inline constexpr HatchPattern kDownwardDiagonalHatch = {0x01, 0x02, 0x04, 0x08,
                                                        0x10, 0x20, 0x40, 0x80};
// Cross: column 4 and row 3 of every 8 x 8 cell.
inline constexpr HatchPattern kCrossHatch = {0x10, 0x10, 0x10, 0xFF, 0x10, 0x10, 0x10, 0x10};
// Diagonal cross: both diagonals of every 8 x 8 cell.
inline constexpr HatchPattern kDiagonalCrossHatch = {0x81, 0x42, 0x24, 0x18,
                                                     0x18, 0x24, 0x42, 0x81};

// The pattern of a hatched style; the solid and transparent styles have none.
constexpr const HatchPattern* HatchOf(FillStyle style) {
  switch (style) {
    case FillStyle::Horizontal:
      return &kHorizontalHatch;
    case FillStyle::Vertical:
      return &kVerticalHatch;
    case FillStyle::UpwardDiagonal:
      return &kUpwardDiagonalHatch;
    case FillStyle::DownwardDiagonal:
      return &kDownwardDiagonalHatch;
    case FillStyle::Cross:
      return &kCrossHatch;
    case FillStyle::DiagonalCross:
      return &kDiagonalCrossHatch;
    case FillStyle::Solid:
    case FillStyle::Transparent:
      break;
  }
  return nullptr;
}

}  // namespace korvane
