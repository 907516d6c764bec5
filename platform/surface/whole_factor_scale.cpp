// Enlarging a 32-bit picture by a whole factor, each pixel becoming a square of equal pixels.
#include "platform/surface/whole_factor_scale.h"

#include <cstdint>
#include <cstring>

namespace korvane {

void ScaleByWholeFactor(const QImage& source, const QRect& area, int factor, QImage& target) {
  const QRect part = area.intersected(source.rect());
  // An area wholly outside the source, or a factor below 1, writes nothing.
  if (part.isEmpty() || factor < 1) return;
  // The bytes of one enlarged row: for a part 10 pixels wide at factor 3, this gives 30 pixels, or
  // 120 bytes.
  const auto rowBytes = static_cast<std::size_t>(part.width() * factor) * sizeof(uint32_t);
  for (int y = part.top(); y <= part.bottom(); ++y) {
    const auto* from = reinterpret_cast<const uint32_t*>(source.constScanLine(y)) + part.left();
    // Source pixel (5, 2) at factor 3 lands at target column 15 of row 6.
    auto* first = reinterpret_cast<uint32_t*>(target.scanLine(y * factor)) + part.left() * factor;
    uint32_t* to = first;
    for (int x = 0; x < part.width(); ++x) {
      const uint32_t pixel = from[x];
      for (int repeat = 0; repeat < factor; ++repeat) *to++ = pixel;
    }
    // The other factor - 1 rows of the square are copies of the row just built, which avoids
    // repeating the per-pixel loop.
    for (int row = 1; row < factor; ++row) {
      auto* copy =
          reinterpret_cast<uint32_t*>(target.scanLine(y * factor + row)) + part.left() * factor;
      std::memcpy(copy, first, rowBytes);
    }
  }
}

}  // namespace korvane
