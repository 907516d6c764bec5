// A picture box on the window: shows the image of a drawing surface at its top-left corner.
#pragma once

#include <QFrame>

#include "platform/surface/image_surface.h"

namespace korvane {

class SurfaceBox final : public QFrame {
 public:
  SurfaceBox(ImageSurface& surface, QWidget* parent) : QFrame(parent), surface_(surface) {}
  ImageSurface& Surface() { return surface_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ImageSurface& surface_;
};

// The cross-hatched cover over the statistics: button-text back colour, diagonal-cross hatch and
// border in the button-face colour.
class HatchedCover final : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace korvane
