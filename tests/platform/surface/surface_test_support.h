// Helpers for the surface tests: reading pixels back as colours and small pictures as text.
#pragma once

#include <map>
#include <string>

#include "engine/drawing_surface.h"
#include "platform/surface/image_surface.h"
#include "platform/surface/pixel_buffer.h"

namespace korvane::testing {

inline Colour ColourAt(const QImage& image, int x, int y) {
  return ColourOf(image.pixel(x, y));
}

inline Colour ColourAt(const ImageSurface& surface, int x, int y) {
  return ColourAt(surface.Image(), x, y);
}

// The surface as rows of characters, one per pixel, from a colour legend ('?' for others).
inline std::string AsText(const QImage& image, const std::map<Colour, char>& legend) {
  std::string text;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const auto found = legend.find(ColourAt(image, x, y));
      text += found == legend.end() ? '?' : found->second;
    }
    text += '\n';
  }
  return text;
}

// Joins rows into the form AsText gives.
inline std::string Rows(std::initializer_list<const char*> rows) {
  std::string text;
  for (const char* row : rows) {
    text += row;
    text += '\n';
  }
  return text;
}

}  // namespace korvane::testing
