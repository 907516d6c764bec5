// Enlarging a 32-bit picture by a whole factor, each pixel becoming a square of equal pixels: the
// sharp, cheap way to show the court bigger.
#pragma once

#include <QImage>
#include <QRect>

namespace korvane {

// Writes `source`'s pixels in `area` (clipped to the source) into `target`, each as a factor x
// factor square at factor times its place. Both images are 32 bits a pixel (RGB32 or ARGB32); the
// target must be at least factor times the source's size.
void ScaleByWholeFactor(const QImage& source, const QRect& area, int factor, QImage& target);

}  // namespace korvane
