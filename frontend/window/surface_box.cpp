// A picture box on the window: shows the image of a drawing surface inside its frame.
#include "frontend/window/surface_box.h"

#include <QPainter>

namespace korvane {

void SurfaceBox::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.drawImage(contentsRect().topLeft(), surface_.Image());
}

}  // namespace korvane
