// A picture box on the window: shows the image of a drawing surface inside its frame, scaled to
// fill it without smoothing.
#include "frontend/window/surface_box.h"

#include <QPainter>

namespace korvane {

void SurfaceBox::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(contentsRect(), surface_.Image());
}

}  // namespace korvane
