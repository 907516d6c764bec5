// The court view: the image the player sees, painted on the window at the stage's scale.
#include "frontend/window/court_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "engine/court_geometry.h"
#include "engine/court_rendering.h"
#include "frontend/window/stage_scale.h"
#include "platform/surface/whole_factor_scale.h"

namespace korvane {

namespace {

const QRect kPauseBannerPlace{160, 208, 320, 64};

}  // namespace

QRegion RegionOf(std::span<const Box> boxes) {
  QRegion region;
  for (const Box& box : boxes) {
    region += QRect(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1));
  }
  return region;
}

QRegion FigureRegion(const MatchState& state) {
  return RegionOf(FrameFigureBoxes(state));
}

CourtView::CourtView(const ImageSurface& courtBuffer, const QImage& pauseBanner, QWidget* parent)
    : QWidget(parent),
      view_(kCourtWidth, kCourtHeight, RGB(0, 0, 0)),
      courtBuffer_(courtBuffer),
      pauseBanner_(pauseBanner) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel is painted: nothing to clear first
  // The view's pen is the system's window-text colour, width 1; it outlines the point flash.
  const QColor text = palette().color(QPalette::WindowText);
  view_.SetPen(RGB(text.red(), text.green(), text.blue()), 1);
}

void CourtView::ShowFrame() {
  update();
}

void CourtView::ShowFrame(const QRegion& changed) {
  update(OnView(changed));
}

QRegion CourtView::OnView(const QRegion& changed) const {
  const double scale = static_cast<double>(width()) / kCourtWidth;
  QRegion onView;
  for (const QRect& part : changed) onView += ScaleRect(part, scale).adjusted(-1, -1, 1, 1);
  return onView;
}

void CourtView::ShowNow() {
  repaint();
}

void CourtView::ShowPaused(bool paused) {
  pauseBannerShown_ = paused;
  if (paused) {
    view_.SetBackgroundFrom(courtBuffer_);
    view_.ClearToBackground();
  } else {
    view_.RemoveBackgroundPicture();
  }
  update();
}

// Scaled by whole or any factors, never smoothed: each pixel of the court stays a sharp square.
// A whole factor of the screen's own pixels (at 2x, or 1x on a 2x screen) is done by enlarging
// only the part to repaint, then copying it pixel for pixel.
// Each rectangle of the region to repaint is painted under a clip of its own: under a clip of
// several rectangles Qt's raster engine splits a copy into line spans and hands them to its thread
// pool, waking its threads at every frame; under one rectangle a copy is a plain copy of rows.
void CourtView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const double scale = static_cast<double>(width()) / kCourtWidth;
  const double devicePixels = scale * devicePixelRatioF();
  const int factor = static_cast<int>(std::lround(devicePixels));
  const bool banner = pauseBannerShown_ && !pauseBanner_.isNull();
  for (const QRect& part : event->region()) {
    painter.setClipRect(part);
    if (factor == 1 && devicePixels == 1.0) {
      painter.drawImage(part.topLeft(), view_.Image(), part);
    } else if (factor > 1 && std::abs(devicePixels - factor) < 1e-9) {
      PaintEnlarged(painter, part, scale, factor);
    } else {
      painter.drawImage(rect(), view_.Image());
    }
    if (banner) painter.drawImage(ScaleRect(kPauseBannerPlace, scale), pauseBanner_);
  }
}

void CourtView::PaintEnlarged(QPainter& painter, const QRect& dirty, double scale, int factor) {
  const QSize size(kCourtWidth * factor, kCourtHeight * factor);
  if (enlarged_.size() != size) enlarged_ = QImage(size, QImage::Format_RGB32);
  // The court's pixels under the part to repaint, and that part on the widget and in the copy.
  const QRect court = QRect(QPoint(static_cast<int>(std::floor(dirty.left() / scale)),
                                   static_cast<int>(std::floor(dirty.top() / scale))),
                            QPoint(static_cast<int>(std::ceil((dirty.right() + 1) / scale)) - 1,
                                   static_cast<int>(std::ceil((dirty.bottom() + 1) / scale)) - 1))
                          .intersected(view_.Image().rect());
  ScaleByWholeFactor(view_.Image(), court, factor, enlarged_);
  const QRect copied(court.topLeft() * factor, court.size() * factor);
  painter.drawImage(
      QRectF(court.x() * scale, court.y() * scale, court.width() * scale, court.height() * scale),
      enlarged_, QRectF(copied));
}

}  // namespace korvane
