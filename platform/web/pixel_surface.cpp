// The drawing surface over pixels of its own: keeps the settings and hands the pixels to the
// figure and copy routines the desktop's surface uses.
#include "platform/web/pixel_surface.h"

#include <algorithm>
#include <cstddef>

#include "platform/surface/raster_copy.h"

namespace korvane {

namespace {

ConstPixelBuffer PixelsOf(const Picture& picture) {
  // The last field is the stride: rows follow each other with no gaps, so it equals the width.
  return {picture.pixels.data(), picture.width, picture.height, picture.width};
}

// The box in order and inside a surface of width x height: left, top, width, height.
struct Area {
  int left, top, width, height;
};

// Orders each pair of edges and clamps them to the surface. For example, left 700 and right -10 on
// a width of 640 give left 0 and width 640, while a box lying wholly outside, such as 700..800,
// gives width 0 and is skipped.
Area AreaOf(const Box& box, int width, int height) {
  const int left = std::clamp(std::min(box.left, box.right), 0, width);
  const int right = std::clamp(std::max(box.left, box.right), 0, width);
  const int top = std::clamp(std::min(box.top, box.bottom), 0, height);
  const int bottom = std::clamp(std::max(box.top, box.bottom), 0, height);
  return {left, top, right - left, bottom - top};
}

}  // namespace

// Negative sizes become 0. If there are too few bytes, the result is an empty 0x0 picture. Alpha
// is dropped and forced opaque, so the bytes 10, 20, 30, 128 become 0xFF0A141E.
Picture PictureFromRgba(int width, int height, std::span<const uint8_t> rgba) {
  Picture picture{std::max(width, 0), std::max(height, 0), {}};
  const size_t count = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
  if (rgba.size() < count * 4) return {};
  picture.pixels.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* pixel = &rgba[i * 4];
    picture.pixels[i] =
        0xFF000000u | (uint32_t{pixel[0]} << 16) | (uint32_t{pixel[1]} << 8) | uint32_t{pixel[2]};
  }
  return picture;
}

// Negative sizes clamp to 0, and every pixel starts as the background colour.
PixelSurface::PixelSurface(int width, int height, Colour background)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), PixelOf(background)),
      backgroundPixel_(PixelOf(background)) {}

// The delegating constructor sizes the pixel store to the picture before the picture is kept and
// drawn in.
PixelSurface::PixelSurface(Picture picture) : PixelSurface(picture.width, picture.height) {
  background_ = std::move(picture);
  ClearToBackground();
}

void PixelSurface::ClearToBackground() {
  // The colour shows wherever the picture does not reach; the picture is copied over it.
  const bool pictureCovers =
      !background_.Empty() && background_.width >= width_ && background_.height >= height_;
  if (limit_.empty()) {
    if (!pictureCovers) std::fill(pixels_.begin(), pixels_.end(), backgroundPixel_);
    if (!background_.Empty()) {
      CopyBlock(Pixels(), 0, 0, background_.width, background_.height, PixelsOf(background_), 0, 0,
                RasterOp::SrcCopy);
    }
    return;
  }
  // With a limit set, only the boxes are restored, each one clipped to the surface.
  for (const Box& box : limit_) {
    const Area area = AreaOf(box, width_, height_);
    if (!pictureCovers) {
      for (int y = area.top; y < area.top + area.height; ++y) {
        const auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + area.left;
        std::fill(row, row + area.width, backgroundPixel_);
      }
    }
    if (!background_.Empty()) {
      CopyBlock(Pixels(), area.left, area.top, area.width, area.height, PixelsOf(background_),
                area.left, area.top, RasterOp::SrcCopy);
    }
  }
}

void PixelSurface::SetPen(Colour colour, int width) {
  pen_ = {PixelOf(colour), width};
}

void PixelSurface::SetFill(Colour colour, FillStyle style) {
  fill_ = {PixelOf(colour), style};
}

void PixelSurface::Rectangle(int left, int top, int right, int bottom) {
  DrawRectangle(Pixels(), {left, top, right, bottom}, pen_, fill_);
}

void PixelSurface::Ellipse(int left, int top, int right, int bottom) {
  DrawEllipse(Pixels(), {left, top, right, bottom}, pen_, fill_);
}

void PixelSurface::BitBlt(int x, int y, int width, int height, const DrawingSurface& source,
                          int sourceX, int sourceY, RasterOp op) {
  // Sources that are not a PixelSurface are silently ignored.
  const auto* from = dynamic_cast<const PixelSurface*>(&source);
  if (from == nullptr) return;
  // Only an SrcCopy of an entire surface of the same size, from origin to origin, counts as a
  // whole copy. Only such a copy is narrowed to the limit boxes, at the same coordinates on both
  // surfaces.
  const bool wholeCopy = op == RasterOp::SrcCopy && x == 0 && y == 0 && sourceX == 0 &&
                         sourceY == 0 && width == width_ && height == height_ &&
                         from->width_ == width_ && from->height_ == height_;
  if (wholeCopy && !limit_.empty()) {
    for (const Box& box : limit_) {
      const Area area = AreaOf(box, width_, height_);
      CopyBlock(Pixels(), area.left, area.top, area.width, area.height, from->Pixels(), area.left,
                area.top, op);
    }
    return;
  }
  // Any other copy ignores the limit.
  CopyBlock(Pixels(), x, y, width, height, from->Pixels(), sourceX, sourceY, op);
}

void PixelSurface::CopyToRgba(Box box, std::span<uint8_t> rgba) const {
  const size_t needed = pixels_.size() * 4;
  // The buffer must hold the whole surface; a smaller one gets nothing written.
  if (rgba.size() < needed) return;
  const Area area = AreaOf(box, width_, height_);
  for (int y = area.top; y < area.top + area.height; ++y) {
    const size_t rowStart = static_cast<size_t>(y) * static_cast<size_t>(width_);
    for (int x = area.left; x < area.left + area.width; ++x) {
      const size_t at = rowStart + static_cast<size_t>(x);
      const uint32_t pixel = pixels_[at];
      // Offsets match the surface layout, so each pixel lands in its own place and bytes outside
      // the box are left untouched. For example, 0xFF0A141E writes 10, 20, 30, 255.
      uint8_t* out = &rgba[at * 4];
      out[0] = static_cast<uint8_t>(pixel >> 16);
      out[1] = static_cast<uint8_t>(pixel >> 8);
      out[2] = static_cast<uint8_t>(pixel);
      out[3] = 0xFF;
    }
  }
}

}  // namespace korvane
