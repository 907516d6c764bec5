// The desktop icon drawn smoothly: a black tile, a shaded ball under a green cap, the name in red.
#include "tools/artgen/desktop_icon_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "tools/artgen/art_fonts.h"
#include "tools/artgen/icon_art.h"

namespace korvane::art {

namespace {

// Everything below is drawn on a 256 x 256 grid and scaled to the picture's size.
constexpr double kGrid = 256.0;
constexpr double kBallX = 128.0;
constexpr double kBallY = 150.0;
constexpr double kBallRadius = 62.0;
constexpr double kCapRadius = 70.0;
constexpr double kCapBottom = 128.0;

void DrawTile(QPainter& painter) {
  QLinearGradient shade(0, 8, 0, 248);
  shade.setColorAt(0.0, QColor(40, 40, 44));
  shade.setColorAt(1.0, QColor(0, 0, 0));
  painter.setPen(QPen(QColor(70, 70, 76), 3));
  painter.setBrush(shade);
  painter.drawRoundedRect(QRectF(9.5, 9.5, 237, 237), 40, 40);
}

// The ball in greys, lit from the upper left.
void DrawBall(QPainter& painter) {
  QRadialGradient light(kBallX, kBallY, kBallRadius, kBallX - 24, kBallY - 28);
  light.setColorAt(0.0, QColor(255, 255, 255));
  light.setColorAt(0.35, QColor(192, 192, 192));
  light.setColorAt(0.8, QColor(128, 128, 128));
  light.setColorAt(1.0, QColor(72, 72, 72));
  painter.setPen(Qt::NoPen);
  painter.setBrush(light);
  painter.drawEllipse(QPointF(kBallX, kBallY), kBallRadius, kBallRadius);
}

// A peak towards the right, a dome over the ball's top lit on its left, and a button on top.
void DrawCap(QPainter& painter) {
  painter.setPen(Qt::NoPen);
  QLinearGradient peak(0, kCapBottom - 10, 0, kCapBottom + 10);
  peak.setColorAt(0.0, QColor(0, 150, 0));
  peak.setColorAt(1.0, QColor(0, 80, 0));
  painter.setBrush(peak);
  painter.drawEllipse(QPointF(kBallX + 46, kCapBottom - 1), 42, 10);

  QPainterPath dome;
  dome.addEllipse(QPointF(kBallX, kBallY), kCapRadius, kCapRadius);
  QPainterPath above;
  above.addRect(QRectF(0, 0, kGrid, kCapBottom));
  QLinearGradient green(kBallX - kCapRadius, 0, kBallX + kCapRadius, 0);
  green.setColorAt(0.0, QColor(0, 255, 0));
  green.setColorAt(0.45, QColor(0, 176, 0));
  green.setColorAt(1.0, QColor(0, 96, 0));
  painter.setBrush(green);
  painter.drawPath(dome.intersected(above));
  painter.setBrush(QColor(0, 255, 0));
  painter.drawEllipse(QPointF(kBallX, kBallY - kCapRadius - 2), 8, 8);
}

// The name's outline in DejaVu Sans Bold.
QPainterPath NameOutline() {
  QPainterPath name;
  name.addText(0, 0, BoldDejaVu("DejaVu Sans", "DejaVuSans-Bold.ttf", false),
               QStringLiteral("KORVANE"));
  return name;
}

// The name reading downwards, its letters' tops towards the right, centred on column `x`.
void DrawNameDownwards(QPainter& painter, const QPainterPath& name, double x) {
  const QRectF bounds = name.boundingRect();
  const double scale = 204.0 / bounds.width();
  painter.save();
  painter.translate(x, kGrid / 2);
  painter.rotate(90);
  painter.scale(scale, scale);
  painter.translate(-bounds.center());
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 0, 0));
  painter.drawPath(name);
  painter.restore();
}

}  // namespace

const std::vector<int>& DesktopIconSizes() {
  static const std::vector<int> sizes = {16, 32, 48, 64, 128, 256};
  return sizes;
}

QImage DrawDesktopIcon(int size) {
  if (size <= 32) return DrawWindowIcon(size).convertToFormat(QImage::Format_ARGB32);
  QImage icon(size, size, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / kGrid, size / kGrid);
  DrawTile(painter);
  DrawBall(painter);
  DrawCap(painter);
  const QPainterPath name = NameOutline();
  DrawNameDownwards(painter, name, 36);
  DrawNameDownwards(painter, name, 220);
  return icon;
}

}  // namespace korvane::art
