// The court view: the image the player sees, painted on the window at the stage's scale.
#include "frontend/window/court_view.h"

#include <QPainter>

#include "frontend/window/stage_scale.h"

namespace korvane {

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
const QRect kPauseBannerPlace{160, 208, 320, 64};

}  // namespace

CourtView::CourtView(const ImageSurface& courtBuffer, const QImage& pauseBanner, QWidget* parent)
    : QWidget(parent),
      view_(kWidth, kHeight, RGB(0, 0, 0)),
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
void CourtView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const double scale = static_cast<double>(width()) / kWidth;
  painter.drawImage(rect(), view_.Image());
  if (pauseBannerShown_ && !pauseBanner_.isNull()) {
    painter.drawImage(ScaleRect(kPauseBannerPlace, scale), pauseBanner_);
  }
}

}  // namespace korvane
