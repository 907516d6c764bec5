// Icon pixels: a banded grey ball, a green cap with a brim, and a tiny red font running down the
// edges.
#include "tools/artgen/icon_art.h"

#include <array>
#include <cmath>

namespace korvane::art {

namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kDarkGreen = qRgb(0, 128, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kGrey = qRgb(128, 128, 128);
const QRgb kSilver = qRgb(192, 192, 192);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kMaroon = qRgb(128, 0, 0);

// 3 x 5 letters, one string per row, '#' lit.
using Glyph = std::array<const char*, 5>;
constexpr std::array<Glyph, 7> kName = {{
    {"#.#", "#.#", "##.", "#.#", "#.#"},  // K
    {"###", "#.#", "#.#", "#.#", "###"},  // O
    {"##.", "#.#", "##.", "#.#", "#.#"},  // R
    {"#.#", "#.#", "#.#", "#.#", ".#."},  // V
    {".#.", "#.#", "###", "#.#", "#.#"},  // A
    {"##.", "#.#", "#.#", "#.#", "#.#"},  // N
    {"###", "#..", "##.", "#..", "###"},  // E
}};

// The name turned a quarter clockwise, reading downwards, its letters' tops towards the right;
// five columns wide from `left`, three rows per letter with one between.
void DrawNameDownwards(QImage& icon, int left, int top) {
  for (size_t letter = 0; letter < kName.size(); ++letter) {
    const int letterTop = top + static_cast<int>(letter) * 4;
    for (int row = 0; row < 5; ++row) {
      for (int column = 0; column < 3; ++column) {
        if (kName[letter][static_cast<size_t>(row)][column] != '#') continue;
        icon.setPixel(left + 4 - row, letterTop + column, kRed);
      }
    }
  }
}

// A ball of the given centre and radius in three greys, lit from the upper left.
void DrawBall(QImage& icon, double centreX, double centreY, double radius) {
  for (int y = 0; y < icon.height(); ++y) {
    for (int x = 0; x < icon.width(); ++x) {
      const double u = (x + 0.5 - centreX) / radius;
      const double v = (y + 0.5 - centreY) / radius;
      if (u * u + v * v > 1.0) continue;
      const double light = 0.5 - 0.45 * u - 0.55 * v + 0.25 * std::sqrt(1.0 - u * u - v * v);
      icon.setPixel(x, y, light > 1.02 ? kWhite : light > 0.45 ? kSilver : kGrey);
    }
  }
}

// A dome over the ball's top down to row `lastRow`, a brim towards the right, lit on its left.
void DrawCap(QImage& icon, double centreX, double centreY, double radius, int lastRow, int brimTo) {
  for (int y = 0; y <= lastRow; ++y) {
    for (int x = 0; x < icon.width(); ++x) {
      const double u = (x + 0.5 - centreX) / radius;
      const double v = (y + 0.5 - centreY) / radius;
      if (u * u + v * v > 1.0) continue;
      icon.setPixel(x, y, (u < -0.15 && v < -0.45) ? kGreen : kDarkGreen);
    }
  }
  for (int x = static_cast<int>(centreX); x <= brimTo; ++x) {
    icon.setPixel(x, lastRow, kDarkGreen);
    icon.setPixel(x, lastRow - 1,
                  x > centreX + radius - 1 ? kDarkGreen : icon.pixel(x, lastRow - 1));
  }
}

}  // namespace

QImage DrawWindowIcon(int size) {
  QImage icon(size, size, QImage::Format_RGB32);
  icon.fill(kBlack);
  if (size >= 32) {
    DrawBall(icon, 16.0, 20.0, 8.0);
    DrawCap(icon, 16.0, 20.0, 9.0, 16, 25);
    icon.setPixel(15, 10, kGreen);
    icon.setPixel(16, 10, kGreen);
    DrawNameDownwards(icon, 0, 3);
    DrawNameDownwards(icon, 27, 3);
    return icon;
  }
  // Too small for letters: red dashes down both sides stand for the name.
  DrawBall(icon, 8.0, 10.5, 4.6);
  DrawCap(icon, 8.0, 10.5, 5.3, 8, 12);
  for (int y = 1; y < size - 1; ++y) {
    if (y % 3 == 0) continue;
    icon.setPixel(0, y, y % 3 == 1 ? kRed : kMaroon);
    icon.setPixel(size - 1, y, y % 3 == 1 ? kRed : kMaroon);
  }
  return icon;
}

}  // namespace korvane::art
