// A plain view of 32-bit pixels (0xAARRGGBB) that the figure and copy routines work on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/drawing_surface.h"

namespace korvane {

struct PixelBuffer {
  uint32_t* bits = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // pixels from one row to the next

  uint32_t* Row(int y) const { return bits + static_cast<std::ptrdiff_t>(y) * stride; }
};

struct ConstPixelBuffer {
  const uint32_t* bits = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;

  const uint32_t* Row(int y) const { return bits + static_cast<std::ptrdiff_t>(y) * stride; }
};

// The opaque pixel of a colour given as red + 256 * green + 65536 * blue.
constexpr uint32_t PixelOf(Colour colour) {
  const auto value = static_cast<uint32_t>(colour);
  return 0xFF000000u | ((value & 0xFFu) << 16) | (value & 0xFF00u) | ((value >> 16) & 0xFFu);
}

// The colour of a pixel as red + 256 * green + 65536 * blue.
constexpr Colour ColourOf(uint32_t pixel) {
  return static_cast<Colour>(((pixel >> 16) & 0xFFu) | (pixel & 0xFF00u) | ((pixel & 0xFFu) << 16));
}

}  // namespace korvane
