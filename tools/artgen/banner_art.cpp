// Banners: outlined text from the DejaVu fonts with gradients and glows, flames from fractal noise.
#include "tools/artgen/banner_art.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>

#include "tools/artgen/art_fonts.h"
#include "tools/artgen/lettering.h"
#include "tools/artgen/noise.h"

namespace korvane::art {

namespace {

// A point on the fire ramp: the heat at which the ramp reaches this colour.
struct FireStop {
  double heat;
  int r, g, b;
};

// Linearly blends the two stops around the heat. For example, heat 0.4 lies between 0.3 and 0.55,
// so t = 0.4, red = 160 + 70 × 0.4 = 188, green = 20 + 55 × 0.4 = 42 and blue = 0. Heat 0 stops at
// the first pair with t = 0 and yields the first stop's colour.
QRgb FireColour(double heat) {
  static constexpr std::array<FireStop, 6> kRamp = {{{0.0, 70, 5, 0},
                                                     {0.3, 160, 20, 0},
                                                     {0.55, 230, 75, 0},
                                                     {0.75, 255, 140, 12},
                                                     {0.9, 255, 200, 70},
                                                     {1.0, 255, 240, 170}}};
  // Out-of-range heat takes the colour of the nearer end of the ramp.
  heat = std::clamp(heat, 0.0, 1.0);
  for (size_t i = 1; i < kRamp.size(); ++i) {
    if (heat > kRamp[i].heat) continue;
    const FireStop& a = kRamp[i - 1];
    const FireStop& b = kRamp[i];
    const double t = (heat - a.heat) / (b.heat - a.heat);
    return qRgb(static_cast<int>(a.r + (b.r - a.r) * t), static_cast<int>(a.g + (b.g - a.g) * t),
                static_cast<int>(a.b + (b.b - a.b) * t));
  }
  // With heat clamped to at most 1.0, the loop's last pair already catches every value, so this
  // line only stands behind it.
  return qRgb(kRamp.back().r, kRamp.back().g, kRamp.back().b);
}

// Flames rising from the bottom edge: hot at the bottom, licking tongues towards the top.
void DrawFlames(QImage& image) {
  const double height = image.height();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Rise runs from 0 at the top row towards 1 at the bottom, so the lower rows burn hotter.
      const double rise = y / height;
      // The slow sway field shifts where the tongue noise is sampled across the image, so the
      // tongues bend sideways instead of rising straight.
      const double sway = FractalNoise(x / 120.0, y / 90.0, 2, 31) - 0.5;
      const double tongues = FractalNoise(x / 34.0 + 2.0 * sway, y / 17.0, 5, 11);
      const double swirl = FractalNoise(x / 70.0, y / 40.0, 3, 23);
      // The sum can leave 0..1; FireColour clamps it.
      const double heat = 0.12 + 0.62 * rise + 0.75 * (tongues - 0.5) + 0.35 * (swirl - 0.45);
      image.setPixel(x, y, FireColour(heat));
    }
  }
}

}  // namespace

QImage DrawPausedBanner() {
  QImage image(320, 64, QImage::Format_RGB32);
  image.fill(Qt::black);
  const QPainterPath text = FittedText(
      "Paused", BoldDejaVu("DejaVu Sans", "DejaVuSans-BoldOblique.ttf", true), QRectF(14, 7, 292, 50));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // The glow is painted before the fill so that the letters cover its inner part.
  Glow(painter, text, QColor(140, 60, 255), 10, 5);
  const QRectF bounds = text.boundingRect();
  // The diagonal gradient spans the word's own bounds, so the full blue-to-magenta range falls
  // across the letters.
  QLinearGradient shade(bounds.topLeft(), bounds.bottomRight());
  shade.setColorAt(0.0, QColor(40, 90, 255));
  shade.setColorAt(0.5, QColor(130, 70, 245));
  shade.setColorAt(1.0, QColor(240, 50, 220));
  painter.setPen(Qt::NoPen);
  painter.setBrush(shade);
  painter.drawPath(text);
  Sheen(painter, text, 0.8);
  // The translucent one-pixel outline comes last and stays crisp over the fill and the sheen.
  painter.setPen(QPen(QColor(230, 220, 255, 150), 1.0));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(text);
  return image;
}

QImage DrawTitleBanner() {
  QImage image(620, 148, QImage::Format_RGB32);
  // The flames set every pixel, so the image needs no fill first.
  DrawFlames(image);
  const QPainterPath text =
      FittedText("Korvane", BoldDejaVu("DejaVu Serif", "DejaVuSerif-BoldItalic.ttf", true),
                 QRectF(40, 14, 540, 118));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Shadow cast down and to the right, soft at its edge.
  const QPainterPath shadow = text.translated(7, 7);
  Glow(painter, shadow, QColor(30, 0, 0), 8, 4);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(25, 0, 0, 200));
  painter.drawPath(shadow);
  // Dark rim, then the blue-green body, lighter at the top.
  painter.setPen(QPen(QColor(0, 35, 45), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(text);
  const QRectF bounds = text.boundingRect();
  // The gradient runs top to bottom, so the body is lightest at the tops of the letters.
  QLinearGradient body(bounds.topLeft(), bounds.bottomLeft());
  body.setColorAt(0.0, QColor(150, 255, 235));
  body.setColorAt(0.45, QColor(0, 200, 185));
  body.setColorAt(1.0, QColor(0, 90, 130));
  painter.setPen(Qt::NoPen);
  painter.setBrush(body);
  painter.drawPath(text);
  Sheen(painter, text, 0.6);
  painter.setPen(QPen(QColor(210, 255, 250, 140), 1.2));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(text);
  return image;
}

}  // namespace korvane::art
