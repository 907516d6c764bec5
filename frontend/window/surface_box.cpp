// A picture box on the window: shows the image of a drawing surface at its top-left corner.
#include "frontend/window/surface_box.h"

#include <QPainter>

namespace korvane {

void SurfaceBox::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.drawImage(contentsRect().topLeft(), surface_.Image());
}

void HatchedCover::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor face = palette().color(QPalette::Button);
  painter.fillRect(rect(), palette().color(QPalette::ButtonText));
  painter.setBrush(QBrush(face, Qt::DiagCrossPattern));
  painter.setPen(face);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace korvane
