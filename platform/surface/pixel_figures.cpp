// Rectangles and ellipses drawn row by row straight into pixels: outline spans in the pen, inside
// in the fill.
#include "platform/surface/pixel_figures.h"

#include <algorithm>
#include <cmath>

#include "platform/surface/hatch_patterns.h"

namespace korvane {

namespace {

// Columns lo..hi of one row of a figure, relative to its box; empty when lo > hi.
struct Span {
  int lo = 0;
  int hi = -1;

  bool Empty() const { return lo > hi; }
};

Span Intersect(Span a, Span b) {
  return {std::max(a.lo, b.lo), std::min(a.hi, b.hi)};
}

// Row j of a width x height box filled completely.
struct RectangleRows {
  int width;
  int height;

  Span Row(int j) const { return (j < 0 || j >= height) ? Span{} : Span{0, width - 1}; }
};

// Row j of the ellipse inscribed in a width x height box: the pixels whose centres lie inside it,
// at least the middle one (or two), so every row of the box is touched.
struct EllipseRows {
  int width;
  int height;

  Span Row(int j) const {
    if (j < 0 || j >= height) return {};
    const double halfWidth = width / 2.0;
    const double halfHeight = height / 2.0;
    const double dy = (j + 0.5 - halfHeight) / halfHeight;
    const double rest = 1.0 - dy * dy;
    const double reach = rest > 0.0 ? halfWidth * std::sqrt(rest) : 0.0;
    Span span{static_cast<int>(std::ceil(halfWidth - reach - 0.5)),
              static_cast<int>(std::floor(halfWidth + reach - 0.5))};
    if (span.Empty()) span = {(width - 1) / 2, width / 2};
    return span;
  }
};

// The pixels of row j that keep all four neighbours inside the figure after `depth` peelings.
template <typename Rows>
Span InsideRow(const Rows& rows, int j, int depth) {
  if (depth == 0) return rows.Row(j);
  Span inside = InsideRow(rows, j, depth - 1);
  inside.lo += 1;
  inside.hi -= 1;
  inside = Intersect(inside, InsideRow(rows, j - 1, depth - 1));
  return Intersect(inside, InsideRow(rows, j + 1, depth - 1));
}

void SolidSpan(const PixelBuffer& pixels, int y, int first, int last, uint32_t pixel) {
  if (y < 0 || y >= pixels.height) return;
  first = std::max(first, 0);
  last = std::min(last, pixels.width - 1);
  if (first > last) return;
  uint32_t* row = pixels.Row(y);
  std::fill(row + first, row + last + 1, pixel);
}

// Draws a figure whose rows are given by `rows`, with its box's top-left corner at (left, top).
template <typename Rows>
void DrawFigure(const PixelBuffer& pixels, int left, int top, const Rows& rows,
                const PenSettings& pen, const FillSettings& fill) {
  const int penWidth = std::clamp(pen.width, 1, 2);
  const int firstRow = std::max(0, -top);
  const int endRow = std::min(rows.height, pixels.height - top);
  for (int j = firstRow; j < endRow; ++j) {
    const int y = top + j;
    const Span outer = rows.Row(j);
    const Span inside = InsideRow(rows, j, penWidth);
    if (inside.Empty()) {
      SolidSpan(pixels, y, left + outer.lo, left + outer.hi, pen.pixel);
      continue;
    }
    SolidSpan(pixels, y, left + outer.lo, left + inside.lo - 1, pen.pixel);
    SolidSpan(pixels, y, left + inside.hi + 1, left + outer.hi, pen.pixel);
    FillSpan(pixels, y, left + inside.lo, left + inside.hi, fill);
  }
}

// The box in order, grown by one pixel all round for a 2-pixel pen; a box with no width or no
// height gives an empty box.
Box OrderedOutlineBox(Box box, int penWidth) {
  Box ordered{std::min(box.left, box.right), std::min(box.top, box.bottom),
              std::max(box.left, box.right), std::max(box.top, box.bottom)};
  if (ordered.left == ordered.right || ordered.top == ordered.bottom) return {};
  const int grow = std::clamp(penWidth, 1, 2) - 1;
  return {ordered.left - grow, ordered.top - grow, ordered.right + grow, ordered.bottom + grow};
}

}  // namespace

void FillSpan(const PixelBuffer& pixels, int y, int first, int last, const FillSettings& fill) {
  if (fill.style == FillStyle::Transparent) return;
  const HatchPattern* hatch = HatchOf(fill.style);
  if (hatch == nullptr) {
    SolidSpan(pixels, y, first, last, fill.pixel);
    return;
  }
  if (y < 0 || y >= pixels.height) return;
  first = std::max(first, 0);
  last = std::min(last, pixels.width - 1);
  if (first > last) return;
  const unsigned lines = (*hatch)[static_cast<unsigned>(y) & 7u];
  uint32_t* row = pixels.Row(y);
  for (int bit = 0; bit < 8; ++bit) {
    if (((lines >> bit) & 1u) == 0) continue;
    for (int x = first + ((bit - first) & 7); x <= last; x += 8) row[x] = fill.pixel;
  }
}

void DrawRectangle(const PixelBuffer& pixels, Box box, const PenSettings& pen,
                   const FillSettings& fill) {
  const Box outline = OrderedOutlineBox(box, pen.width);
  const RectangleRows rows{outline.right - outline.left, outline.bottom - outline.top};
  DrawFigure(pixels, outline.left, outline.top, rows, pen, fill);
}

void DrawEllipse(const PixelBuffer& pixels, Box box, const PenSettings& pen,
                 const FillSettings& fill) {
  const Box outline = OrderedOutlineBox(box, pen.width);
  const EllipseRows rows{outline.right - outline.left, outline.bottom - outline.top};
  DrawFigure(pixels, outline.left, outline.top, rows, pen, fill);
}

}  // namespace korvane
