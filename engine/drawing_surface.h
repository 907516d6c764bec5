// A pixel surface with a pen, a fill and raster copies: what the court and the title draw on.
#pragma once

#include <cstdint>

namespace korvane {

// A 24-bit colour as red + 256 * green + 65536 * blue.
using Colour = int32_t;

constexpr Colour RGB(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

enum class FillStyle : uint8_t {
  Solid = 0,
  Transparent = 1,
  Horizontal = 2,
  Vertical = 3,
  UpwardDiagonal = 4,
  DownwardDiagonal = 5,
  Cross = 6,
  DiagonalCross = 7,
};

enum class RasterOp : uint8_t {
  SrcCopy,    // destination = source
  SrcAnd,     // destination = destination AND source
  SrcInvert,  // destination = destination XOR source
};

class DrawingSurface {
 public:
  virtual ~DrawingSurface() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;

  // Paints the whole surface with its background picture (or its background colour without one).
  virtual void ClearToBackground() = 0;

  // Pen for outlines: width 1 or 2 pixels.
  virtual void SetPen(Colour colour, int width) = 0;
  // Fill for the inside of figures; hatches are drawn in the fill colour, gaps show what lies under.
  virtual void SetFill(Colour colour, FillStyle style) = 0;

  // A 1-pixel pen covers columns left..right-1 and rows top..bottom-1; reversed boxes are ordered.
  virtual void Rectangle(int left, int top, int right, int bottom) = 0;
  virtual void Ellipse(int left, int top, int right, int bottom) = 0;

  // Copies a width x height block from source (sourceX, sourceY) to (x, y), clipped to both surfaces.
  virtual void BitBlt(int x, int y, int width, int height, const DrawingSurface& source,
                      int sourceX, int sourceY, RasterOp op) = 0;
};

}  // namespace korvane
