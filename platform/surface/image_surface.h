// The game's drawing surface over a QImage: background picture, pen, fill, figures and raster
// copies.
#pragma once

#include <QImage>
#include <QString>

#include "engine/drawing_surface.h"
#include "platform/surface/pixel_buffer.h"
#include "platform/surface/pixel_figures.h"

namespace korvane {

// A picture box: a fixed-size 32-bit image (QImage::Format_RGB32) that keeps what is drawn on it,
// with an optional background picture shown from its top-left corner over a background colour.
// Figures and copies go straight into the pixels, so they follow the coverage rules of
// pixel_figures.h exactly and cost no painter set-up.
class ImageSurface final : public DrawingSurface {
 public:
  ImageSurface(int width, int height, Colour background = 0);
  // A surface of the picture's size with the picture as its background, cleared to it.
  explicit ImageSurface(const QImage& picture);

  // Reads a picture file (GIF, JPEG, PNG, ...) as a 32-bit image; a null image when it cannot.
  static QImage LoadPicture(const QString& path);

  int Width() const override { return image_.width(); }
  int Height() const override { return image_.height(); }

  void ClearToBackground() override;
  void SetPen(Colour colour, int width) override;
  void SetFill(Colour colour, FillStyle style) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  // The source must be an ImageSurface too; any other source copies nothing.
  void BitBlt(int x, int y, int width, int height, const DrawingSurface& source, int sourceX,
              int sourceY, RasterOp op) override;

  // The background picture becomes `picture` and the surface is cleared to it.
  void SetBackgroundPicture(const QImage& picture);
  // Takes the background picture of another surface (not what has been drawn on it), or removes
  // this one's when the other has none. Takes effect at the next clear.
  void SetBackgroundFrom(const ImageSurface& source);
  // No background picture any more; takes effect at the next clear.
  void RemoveBackgroundPicture();
  const QImage& BackgroundPicture() const { return background_; }

  // What has been drawn, for the window to show (and for tests to read). Paint it by reference:
  // a kept copy would make the next drawing duplicate the pixels (an allocation per frame).
  const QImage& Image() const { return image_; }
  QImage& Image() { return image_; }

 private:
  PixelBuffer Pixels();
  ConstPixelBuffer ConstPixels() const;

  QImage image_;
  QImage background_;
  uint32_t backgroundPixel_ = 0xFF000000u;
  PenSettings pen_;
  FillSettings fill_;
};

}  // namespace korvane
