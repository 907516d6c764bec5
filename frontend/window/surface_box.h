// A picture box on the window: shows the image of a drawing surface inside its frame, scaled to
// fill it without smoothing.
#pragma once

#include <QFrame>

#include "platform/surface/image_surface.h"

namespace korvane {

class SurfaceBox final : public QFrame {
 public:
  SurfaceBox(const ImageSurface& surface, QWidget* parent) : QFrame(parent), surface_(surface) {}

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const ImageSurface& surface_;
};

}  // namespace korvane
