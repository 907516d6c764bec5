// The drawing surface over a QImage: keeps the settings and hands the pixels to the figure and copy
// routines.
#include "platform/surface/image_surface.h"

#include <algorithm>

#include "platform/surface/raster_copy.h"

namespace korvane {

namespace {

// Returns the picture as it is when it is already RGB32, otherwise a converted copy, so that each
// pixel can be read as one uint32_t.
QImage ToRgb32(const QImage& picture) {
  return picture.format() == QImage::Format_RGB32 ? picture
                                                  : picture.convertToFormat(QImage::Format_RGB32);
}

// The stride counts pixels rather than bytes, so bytesPerLine is divided by the 4 bytes of a
// pixel.
ConstPixelBuffer PixelsOf(const QImage& image) {
  return {reinterpret_cast<const uint32_t*>(image.constBits()), image.width(), image.height(),
          static_cast<int>(image.bytesPerLine() / 4)};
}

}  // namespace

// Negative sizes become 0, giving an empty image instead of a failed construction.
ImageSurface::ImageSurface(int width, int height, Colour background)
    : image_(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32),
      backgroundPixel_(PixelOf(background)) {
  image_.fill(backgroundPixel_);
}

// backgroundPixel_ keeps its opaque-black default, and the picture is the surface's own size, so a
// non-null picture covers the whole surface.
ImageSurface::ImageSurface(const QImage& picture)
    : image_(picture.width(), picture.height(), QImage::Format_RGB32) {
  SetBackgroundPicture(picture);
}

QImage ImageSurface::LoadPicture(const QString& path) {
  QImage picture(path);
  return picture.isNull() ? picture : ToRgb32(picture);
}

void ImageSurface::ClearToBackground() {
  // The colour shows wherever the picture does not reach; the picture is copied over it.
  const bool pictureCovers = !background_.isNull() && background_.width() >= image_.width() &&
                             background_.height() >= image_.height();
  // The fill is skipped when the picture covers every pixel, since the copy below overwrites them
  // all.
  if (!pictureCovers) image_.fill(backgroundPixel_);
  if (!background_.isNull()) {
    const ConstPixelBuffer picture = PixelsOf(background_);
    // CopyBlock clips to both buffers, so a picture larger than the surface is cut off at the
    // right and bottom.
    CopyBlock(Pixels(), 0, 0, picture.width, picture.height, picture, 0, 0, RasterOp::SrcCopy);
  }
}

void ImageSurface::SetPen(Colour colour, int width) {
  pen_ = {PixelOf(colour), width};
}

void ImageSurface::SetFill(Colour colour, FillStyle style) {
  fill_ = {PixelOf(colour), style};
}

void ImageSurface::Rectangle(int left, int top, int right, int bottom) {
  DrawRectangle(Pixels(), {left, top, right, bottom}, pen_, fill_);
}

void ImageSurface::Ellipse(int left, int top, int right, int bottom) {
  DrawEllipse(Pixels(), {left, top, right, bottom}, pen_, fill_);
}

void ImageSurface::BitBlt(int x, int y, int width, int height, const DrawingSurface& source,
                          int sourceX, int sourceY, RasterOp op) {
  // Only an ImageSurface exposes its pixels, so any other source is ignored.
  const auto* sourceImage = dynamic_cast<const ImageSurface*>(&source);
  if (sourceImage == nullptr) return;
  const PixelBuffer to = Pixels();  // detaches first, so a shared source image stays intact
  CopyBlock(to, x, y, width, height, sourceImage->ConstPixels(), sourceX, sourceY, op);
}

void ImageSurface::SetBackgroundPicture(const QImage& picture) {
  background_ = ToRgb32(picture);
  // Unlike SetBackgroundFrom and RemoveBackgroundPicture, this clears at once.
  ClearToBackground();
}

void ImageSurface::SetBackgroundFrom(const ImageSurface& source) {
  // Nothing is redrawn here, and the pixels stay as they are until ClearToBackground.
  background_ = source.background_;
}

void ImageSurface::RemoveBackgroundPicture() {
  background_ = QImage();
}

// The non-const bits() detaches an implicitly shared QImage before it hands out writable memory.
PixelBuffer ImageSurface::Pixels() {
  return {reinterpret_cast<uint32_t*>(image_.bits()), image_.width(), image_.height(),
          static_cast<int>(image_.bytesPerLine() / 4)};
}

ConstPixelBuffer ImageSurface::ConstPixels() const {
  return PixelsOf(image_);
}

}  // namespace korvane
