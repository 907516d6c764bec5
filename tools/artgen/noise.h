// Smooth value noise for the art: the same numbers on every machine, from integer hashing only.
#pragma once

#include <cstdint>

namespace korvane::art {

// Sum of `octaves` layers of value noise, each twice as fine and half as strong; in [0, 1).
double FractalNoise(double x, double y, int octaves, uint32_t seed);

}  // namespace korvane::art
