// Block copies between pixel buffers: clipping, then row by row SRCCOPY, SRCAND or SRCINVERT.
#include "platform/surface/raster_copy.h"

#include <algorithm>
#include <cstring>

namespace korvane {

namespace {

// Moves the block's start inwards until it lies inside [0, limit) on both sides of one axis.
void ClipAxis(int& at, int& sourceAt, int& length, int limit, int sourceLimit) {
  const int shift = std::max({0, -at, -sourceAt});
  at += shift;
  sourceAt += shift;
  length -= shift;
  length = std::min({length, limit - at, sourceLimit - sourceAt});
}

void CombineRow(uint32_t* to, const uint32_t* from, int count, RasterOp op) {
  switch (op) {
    case RasterOp::SrcCopy:
      std::memmove(to, from, static_cast<size_t>(count) * sizeof(uint32_t));
      return;
    case RasterOp::SrcAnd:
      if (to > from) {
        for (int i = count - 1; i >= 0; --i) to[i] &= from[i];
      } else {
        for (int i = 0; i < count; ++i) to[i] &= from[i];
      }
      return;
    case RasterOp::SrcInvert:
      // The alpha bytes (both FF) would cancel; keep the result opaque.
      if (to > from) {
        for (int i = count - 1; i >= 0; --i) to[i] = (to[i] ^ from[i]) | 0xFF000000u;
      } else {
        for (int i = 0; i < count; ++i) to[i] = (to[i] ^ from[i]) | 0xFF000000u;
      }
      return;
  }
}

}  // namespace

void CopyBlock(const PixelBuffer& destination, int x, int y, int width, int height,
               const ConstPixelBuffer& source, int sourceX, int sourceY, RasterOp op) {
  ClipAxis(x, sourceX, width, destination.width, source.width);
  ClipAxis(y, sourceY, height, destination.height, source.height);
  if (width <= 0 || height <= 0) return;
  // Whole rows between two buffers of one layout: a single block move.
  if (op == RasterOp::SrcCopy && destination.bits != source.bits && x == 0 && sourceX == 0 &&
      width == destination.stride && destination.stride == source.stride) {
    std::memcpy(destination.Row(y), source.Row(sourceY),
                static_cast<size_t>(width) * static_cast<size_t>(height) * sizeof(uint32_t));
    return;
  }
  // Within one buffer, walk the rows away from the side being written first.
  const bool upwards = destination.bits == source.bits && y > sourceY;
  for (int i = 0; i < height; ++i) {
    const int row = upwards ? height - 1 - i : i;
    CombineRow(destination.Row(y + row) + x, source.Row(sourceY + row) + sourceX, width, op);
  }
}

}  // namespace korvane
