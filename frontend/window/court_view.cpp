// The court view: the image the player sees, painted on the window.
#include "frontend/window/court_view.h"

#include <QLabel>
#include <QPainter>

#include "frontend/window/controls.h"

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
      pauseBanner_(Place(new QLabel(this), "pauseBanner", kPauseBannerPlace)) {
  setFocusPolicy(Qt::StrongFocus);
  pauseBanner_->setPixmap(QPixmap::fromImage(pauseBanner));
  pauseBanner_->hide();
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
  if (paused) {
    view_.SetBackgroundFrom(courtBuffer_);
    view_.ClearToBackground();
    update();
    pauseBanner_->show();
  } else {
    view_.RemoveBackgroundPicture();
    pauseBanner_->hide();
  }
}

void CourtView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), view_.Image());
}

}  // namespace korvane
