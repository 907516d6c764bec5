// Smooth value noise for the art: the same numbers on every machine, from integer hashing only.
#pragma once

#include <cstdint>

namespace korvane::art {

// A value in [0, 1) for a lattice point and a seed.
double LatticeValue(int x, int y, uint32_t seed);

// Value noise in [0, 1), smooth between lattice points one unit apart.
double ValueNoise(double x, double y, uint32_t seed);

// Sum of `octaves` layers of value noise, each twice as fine and half as strong; in [0, 1).
double FractalNoise(double x, double y, int octaves, uint32_t seed);

}  // namespace korvane::art
