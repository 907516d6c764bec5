// Block copies between pixel buffers with the three raster operations, clipped to both buffers.
#pragma once

#include "engine/drawing_surface.h"
#include "platform/surface/pixel_buffer.h"

namespace korvane {

// Copies a width x height block from (sourceX, sourceY) of `source` to (x, y) of `destination`,
// combining each pixel's 24-bit colour with `op`; the result stays opaque. Parts of the block that
// fall outside either buffer are left out. Source and destination may be the same buffer.
void CopyBlock(const PixelBuffer& destination, int x, int y, int width, int height,
               const ConstPixelBuffer& source, int sourceX, int sourceY, RasterOp op);

}  // namespace korvane
