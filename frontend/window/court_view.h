// The court view: the image the player sees (a match's frames, the point flash, the bare court
// under the pause banner), painted on the window at the stage's scale, pixels kept square and
// sharp.
#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <span>

class QPainter;

#include "engine/match_state.h"
#include "platform/surface/image_surface.h"

namespace korvane {

// Boxes of the court (right and bottom excluded) as a region, in court pixels.
QRegion RegionOf(std::span<const Box> boxes);
// Where the frame that `state` describes can draw over the court picture, in court pixels.
QRegion FigureRegion(const MatchState& state);

class CourtView final : public QWidget {
 public:
  // `courtBuffer` is the back buffer, whose background picture is the bare court.
  CourtView(const ImageSurface& courtBuffer, const QImage& pauseBanner, QWidget* parent);

  // What a frame or a flash is drawn onto.
  ImageSurface& Surface() { return view_; }
  const ImageSurface& Surface() const { return view_; }

  // The surface shows at the next repaint.
  void ShowFrame();
  // The surface shows at the next repaint, where it may have changed: `changed` is in court pixels.
  void ShowFrame(const QRegion& changed);
  // The surface shows at once, without handling any event.
  void ShowNow();
  // Paused: the bare court with the pause banner over it, also after being covered; otherwise the
  // frames again and no banner.
  void ShowPaused(bool paused);
  bool PauseBannerShown() const { return pauseBannerShown_; }
  // The part of the view that shows `changed` (in court pixels) at its scale, with a pixel more
  // around each part for the rounding.
  QRegion OnView(const QRegion& changed) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void PaintEnlarged(QPainter& painter, const QRect& dirty, double scale, int factor);

  ImageSurface view_;
  const ImageSurface& courtBuffer_;
  QImage pauseBanner_;
  QImage enlarged_;  // the court at a whole factor of the screen's pixels
  bool pauseBannerShown_ = false;
};

}  // namespace korvane
