// The game's drawing surface over pixels of its own, without a toolkit: what the page draws the
// court and the title into before a canvas shows them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/drawing_surface.h"
#include "platform/surface/pixel_buffer.h"
#include "platform/surface/pixel_figures.h"

namespace korvane {

// A picture as 32-bit pixels 0xAARRGGBB, row by row without gaps.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  bool Empty() const { return pixels.empty(); }
};

// The picture in RGBA bytes (a canvas's ImageData), opaque whatever its alpha.
Picture PictureFromRgba(int width, int height, std::span<const uint8_t> rgba);

// A picture box: a fixed-size surface that keeps what is drawn on it, with an optional background
// picture shown from its top-left corner over a background colour. The figures and copies are the
// desktop surface's own (pixel_figures, raster_copy), so both draw the same pixels.
class PixelSurface final : public DrawingSurface {
 public:
  PixelSurface(int width, int height, Colour background = 0);
  // A surface of the picture's size with the picture as its background, cleared to it.
  explicit PixelSurface(Picture picture);

  int Width() const override { return width_; }
  int Height() const override { return height_; }

  void ClearToBackground() override;
  void SetPen(Colour colour, int width) override;
  void SetFill(Colour colour, FillStyle style) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  // The source must be a PixelSurface too; any other source copies nothing.
  void BitBlt(int x, int y, int width, int height, const DrawingSurface& source, int sourceX,
              int sourceY, RasterOp op) override;

  // No background picture any more; takes effect at the next clear.
  void RemoveBackgroundPicture() { background_ = {}; }

  // While `boxes` is not empty, a clear restores the background and a copy of a whole surface of
  // this size onto this one copies only inside those boxes (right and bottom excluded): for a frame
  // whose every change lies in them, the rest being the background already on both surfaces.
  // The caller keeps the boxes alive until it lifts the limit with an empty span.
  void LimitWholeWorkTo(std::span<const Box> boxes) { limit_ = boxes; }

  PixelBuffer Pixels() { return {pixels_.data(), width_, height_, width_}; }
  ConstPixelBuffer Pixels() const { return {pixels_.data(), width_, height_, width_}; }

  // Writes the box (clipped to the surface) as RGBA bytes, opaque, into `rgba`, a whole-surface
  // image of width x height x 4 bytes: what a canvas's ImageData holds.
  void CopyToRgba(Box box, std::span<uint8_t> rgba) const;

 private:
  int width_;
  int height_;
  std::vector<uint32_t> pixels_;
  Picture background_;
  uint32_t backgroundPixel_;
  PenSettings pen_;
  FillSettings fill_;
  std::span<const Box> limit_;
};

}  // namespace korvane
