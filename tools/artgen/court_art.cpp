// Draws the court: shaded walls, blue grid lines along and across the tunnel, the far wall's cells.
#include "tools/artgen/court_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/court_geometry.h"
#include "tools/artgen/noise.h"

namespace korvane::art {

namespace {

// The tunnel's cross-section at depth z (0 near, kFarDepth far), in exact court geometry.
QRectF CrossSection(double z) {
  const double scale = 1.0 - z / 320.0;
  return QRectF(z, 0.75 * z, kCourtWidth * scale, kCourtHeight * scale);
}

QPointF Project(double x, double y, double z) {
  const double scale = 1.0 - z / 320.0;
  return {z + scale * x, 0.75 * z + scale * y};
}

// One wall as a quadrilateral from its near edge (a, b) to its far edge (c, d), with a gradient
// that darkens with depth.
void DrawWall(QPainter& painter, QPointF a, QPointF b, QPointF c, QPointF d, QColor near,
              QColor far) {
  QPainterPath wall;
  wall.moveTo(a);
  wall.lineTo(b);
  wall.lineTo(c);
  wall.lineTo(d);
  wall.closeSubpath();
  QLinearGradient shade((a + b) / 2, (c + d) / 2);
  shade.setColorAt(0.0, near);
  shade.setColorAt(0.55, near.darker(170));
  shade.setColorAt(1.0, far);
  painter.fillPath(wall, shade);
}

void DrawWalls(QPainter& painter) {
  const QColor nearSide(22, 34, 92), farSide(6, 9, 30);
  const QColor nearFloor(16, 26, 78), farFloor(5, 7, 26);
  const QRectF far = CrossSection(kFarDepth);
  DrawWall(painter, {0, 0}, {kCourtWidth, 0}, far.topRight(), far.topLeft(), nearFloor, farFloor);
  DrawWall(painter, {0, kCourtHeight}, {kCourtWidth, kCourtHeight}, far.bottomRight(),
           far.bottomLeft(), nearFloor, farFloor);
  DrawWall(painter, {0, 0}, {0, kCourtHeight}, far.bottomLeft(), far.topLeft(), nearSide, farSide);
  DrawWall(painter, {kCourtWidth, 0}, {kCourtWidth, kCourtHeight}, far.bottomRight(),
           far.topRight(), nearSide, farSide);
}

// A grid line with a soft glow under it, fainter the deeper it lies.
void GlowLine(QPainter& painter, QPointF from, QPointF to, double brightness) {
  QColor glow(40, 90, 255, static_cast<int>(55 * brightness));
  painter.setPen(QPen(glow, 3.5, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(from, to);
  QColor core(70, 130, 255, static_cast<int>(40 + 200 * brightness));
  painter.setPen(QPen(core, 1.1, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(from, to);
}

void DrawGrid(QPainter& painter) {
  // Lines along the tunnel: every 64 court pixels across the floor and ceiling, every 60 down the
  // side walls, from the near end to the far wall.
  for (int x = 0; x <= kCourtWidth; x += 64) {
    for (const double y : {0.0, double(kCourtHeight)}) {
      GlowLine(painter, Project(x, y, 0), Project(x, y, kFarDepth), 0.8);
    }
  }
  for (int y = 60; y < kCourtHeight; y += 60) {
    for (const double x : {0.0, double(kCourtWidth)}) {
      GlowLine(painter, Project(x, y, 0), Project(x, y, kFarDepth), 0.8);
    }
  }
  // Rings across the tunnel every 24 depth units; brighter near the player.
  for (int z = 24; z < kFarDepth; z += 24) {
    const QRectF ring = CrossSection(z);
    const double brightness = 1.0 - 0.6 * z / kFarDepth;
    GlowLine(painter, ring.topLeft(), ring.topRight(), brightness);
    GlowLine(painter, ring.topRight(), ring.bottomRight(), brightness);
    GlowLine(painter, ring.bottomRight(), ring.bottomLeft(), brightness);
    GlowLine(painter, ring.bottomLeft(), ring.topLeft(), brightness);
  }
}

// The far wall: dark purple cells (a Voronoi pattern on a jittered grid) with glowing seams and a
// faint mottling, a little brighter towards its middle.
void DrawFarWall(QImage& image) {
  constexpr int kColumns = 9;
  constexpr int kRows = 7;
  const double cellWidth = kFarWall.width() / double(kColumns);
  const double cellHeight = kFarWall.height() / double(kRows);
  std::mt19937 random(1994);
  std::uniform_real_distribution<double> jitter(0.15, 0.85);
  struct Cell {
    double x, y, tint;
  };
  std::vector<Cell> cells;
  for (int row = -1; row <= kRows; ++row) {
    for (int column = -1; column <= kColumns; ++column) {
      const double x = (column + jitter(random)) * cellWidth;
      const double y = (row + jitter(random)) * cellHeight;
      cells.push_back({x, y, jitter(random)});
    }
  }
  for (int y = 0; y < kFarWall.height(); ++y) {
    for (int x = 0; x < kFarWall.width(); ++x) {
      double nearest = 1e9, second = 1e9;
      const Cell* home = &cells.front();
      for (const Cell& cell : cells) {
        const double d = std::hypot(cell.x - (x + 0.5), cell.y - (y + 0.5));
        if (d < nearest) {
          second = nearest;
          nearest = d;
          home = &cell;
        } else if (d < second) {
          second = d;
        }
      }
      const double seam = std::pow(std::clamp(1.0 - (second - nearest) / 2.2, 0.0, 1.0), 2.0);
      const double mottle = FractalNoise(x / 12.0, y / 12.0, 3, 7);
      const double inner = 0.5 + 0.5 * home->tint;
      const double dome = 1.0 - std::min(nearest / (0.8 * cellWidth), 1.0);  // cells bulge a little
      const double middle = 0.75 + 0.35 * (1.0 - std::hypot(x - 128.0, y - 96.0) / 160.0);
      const double r = (16 + 14 * inner + 10 * mottle + 10 * dome) * middle + 85 * seam;
      const double g = (3 + 3 * mottle) * middle + 20 * seam;
      const double b = (26 + 20 * inner + 12 * mottle + 14 * dome) * middle + 120 * seam;
      image.setPixel(
          kFarWall.left() + x, kFarWall.top() + y,
          qRgb(std::clamp(int(r), 0, 255), std::clamp(int(g), 0, 255), std::clamp(int(b), 0, 255)));
    }
  }
}

// The far wall's frame: a crisp one-pixel line on its outermost columns and rows.
void DrawFarWallFrame(QImage& image) {
  const QRgb frame = qRgb(120, 170, 255);
  for (int x = kFarWall.left(); x <= kFarWall.right(); ++x) {
    image.setPixel(x, kFarWall.top(), frame);
    image.setPixel(x, kFarWall.bottom(), frame);
  }
  for (int y = kFarWall.top(); y <= kFarWall.bottom(); ++y) {
    image.setPixel(kFarWall.left(), y, frame);
    image.setPixel(kFarWall.right(), y, frame);
  }
}

}  // namespace

QImage DrawCourtPicture() {
  QImage image(kCourtWidth, kCourtHeight, QImage::Format_RGB32);
  image.fill(qRgb(4, 5, 18));
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawWalls(painter);
    DrawGrid(painter);
  }
  DrawFarWall(image);
  DrawFarWallFrame(image);
  return image;
}

}  // namespace korvane::art
