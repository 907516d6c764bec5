// Value noise from an integer hash, smoothly interpolated, and its fractal sum.
#include "tools/artgen/noise.h"

#include <cmath>

namespace korvane::art {

namespace {

uint32_t Hash(uint32_t value) {
  value ^= value >> 16;
  value *= 0x7feb352dU;
  value ^= value >> 15;
  value *= 0x846ca68bU;
  value ^= value >> 16;
  return value;
}

double Smooth(double t) {
  return t * t * (3.0 - 2.0 * t);
}

// A value in [0, 1) for a lattice point and a seed.
double LatticeValue(int x, int y, uint32_t seed) {
  const uint32_t mixed =
      Hash(static_cast<uint32_t>(x) * 0x9E3779B1U ^ Hash(static_cast<uint32_t>(y) + seed));
  return (mixed >> 8) / 16777216.0;
}

// Value noise in [0, 1), smooth between lattice points one unit apart.
double ValueNoise(double x, double y, uint32_t seed) {
  const double fx = std::floor(x);
  const double fy = std::floor(y);
  const int ix = static_cast<int>(fx);
  const int iy = static_cast<int>(fy);
  const double tx = Smooth(x - fx);
  const double ty = Smooth(y - fy);
  const double top = LatticeValue(ix, iy, seed) * (1 - tx) + LatticeValue(ix + 1, iy, seed) * tx;
  const double bottom =
      LatticeValue(ix, iy + 1, seed) * (1 - tx) + LatticeValue(ix + 1, iy + 1, seed) * tx;
  return top * (1 - ty) + bottom * ty;
}

}  // namespace

double FractalNoise(double x, double y, int octaves, uint32_t seed) {
  double sum = 0.0;
  double weight = 0.5;
  double total = 0.0;
  for (int octave = 0; octave < octaves; ++octave) {
    sum += weight * ValueNoise(x, y, seed + static_cast<uint32_t>(octave) * 101U);
    total += weight;
    x *= 2.0;
    y *= 2.0;
    weight *= 0.5;
  }
  return sum / total * 0.999999;
}

}  // namespace korvane::art
