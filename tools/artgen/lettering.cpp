// Lettering for the banners and cards: text outlines fitted to a box, glows and sheens.
#include "tools/artgen/lettering.h"

#include <QLinearGradient>
#include <algorithm>

namespace korvane::art {

// Lays the text out at the origin, then maps its bounds' centre onto the box's centre using the
// smaller of the two scales, so the whole text fits. Example: bounds of 100 × 20 in a 200 × 50 box
// give scale min(2, 2.5) = 2, leaving 5 units free above and below.
QPainterPath FittedText(const QString& text, const QFont& font, const QRectF& box) {
  QPainterPath path;
  path.addText(0, 0, font, text);
  const QRectF bounds = path.boundingRect();
  const double scale = std::min(box.width() / bounds.width(), box.height() / bounds.height());
  QTransform fit;
  fit.translate(box.center().x(), box.center().y());
  fit.scale(scale, scale);
  fit.translate(-bounds.center().x(), -bounds.center().y());
  return fit.map(path);
}

void Glow(QPainter& painter, const QPainterPath& path, QColor colour, double width, int steps) {
  // The alpha is the same on every pass; the glow is stronger near the outline because the
  // narrower strokes land on top of the wider ones. With steps of 0 or less nothing is drawn.
  for (int i = steps; i >= 1; --i) {
    colour.setAlpha(std::clamp(150 / steps + 10, 0, 255));
    painter.setPen(QPen(colour, width * i / steps, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
  }
}

void Sheen(QPainter& painter, const QPainterPath& path, double strength) {
  // The gradient runs from the top of the text's bounds to the bottom and is clear from halfway
  // down, so only the upper half brightens; strength scales both alphas.
  const QRectF bounds = path.boundingRect();
  QLinearGradient sheen(bounds.topLeft(), bounds.bottomLeft());
  sheen.setColorAt(0.0, QColor(255, 255, 255, static_cast<int>(170 * strength)));
  sheen.setColorAt(0.45, QColor(255, 255, 255, static_cast<int>(40 * strength)));
  sheen.setColorAt(0.5, QColor(255, 255, 255, 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(sheen);
  painter.drawPath(path);
}

}  // namespace korvane::art
