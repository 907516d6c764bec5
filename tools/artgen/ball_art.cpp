// Ball sheets: the disc as a mask, and a sphere shaded with a key light from the upper left.
#include "tools/artgen/ball_art.h"

#include <algorithm>
#include <cmath>

namespace korvane::art {

namespace {

struct Vector {
  double x, y, z;
};

Vector Normalised(Vector v) {
  const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return {v.x / length, v.y / length, v.z / length};
}

double Dot(Vector a, Vector b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Brightness of the sphere at (u, v) in [-1, 1] across it (y grows downwards).
double Shade(double u, double v) {
  const double rest = 1.0 - u * u - v * v;
  if (rest <= 0.0) return 0.0;
  const Vector normal{u, v, std::sqrt(rest)};
  const Vector light = Normalised({-0.55, -0.7, 0.6});
  const Vector halfway = Normalised({light.x, light.y, light.z + 1.0});
  const double diffuse = std::max(0.0, Dot(normal, light));
  const double specular = std::pow(std::max(0.0, Dot(normal, halfway)), 36.0);
  const double bounce = std::max(0.0, Dot(normal, Normalised({0.6, 0.7, 0.2}))) * 0.18;
  const double rim = std::pow(1.0 - normal.z, 3.0) * 0.25;
  return 0.10 + 0.68 * diffuse + 0.75 * specular + bounce - rim;
}

// The grey of sprite pixel (x, y), supersampled 4 x 4 over the part of the pixel on the ball.
int GreyAt(int n, int x, int y) {
  const double radius = n / 2.0;
  double sum = 0.0;
  int samples = 0;
  for (int sy = 0; sy < 4; ++sy) {
    for (int sx = 0; sx < 4; ++sx) {
      const double u = (x + (sx + 0.5) / 4.0 - radius) / radius;
      const double v = (y + (sy + 0.5) / 4.0 - radius) / radius;
      if (u * u + v * v >= 1.0) continue;
      sum += Shade(u, v);
      ++samples;
    }
  }
  const double level = samples == 0 ? Shade(0.0, 0.0) : sum / samples;
  return std::clamp(static_cast<int>(std::lround(255.0 * level)), 28, 255);
}

}  // namespace

bool InBallDisc(int n, int x, int y) {
  const double radius = n / 2.0;
  const double dx = x + 0.5 - radius;
  const double dy = y + 0.5 - radius;
  return dx * dx + dy * dy <= radius * radius;
}

QImage DrawBallSheet(int n) {
  QImage sheet(2 * n, n, QImage::Format_RGB32);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const bool ball = InBallDisc(n, x, y);
      sheet.setPixel(x, y, ball ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
      const int grey = ball ? GreyAt(n, x, y) : 0;
      sheet.setPixel(n + x, y, qRgb(grey, grey, grey));
    }
  }
  return sheet;
}

}  // namespace korvane::art
