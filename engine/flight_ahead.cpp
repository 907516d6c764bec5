// Where a flying ball will be: after one more frame, and after a longer free flight.
#include "engine/flight_ahead.h"

#include <cmath>

namespace korvane {

int32_t NextFramePosition(int32_t position, int32_t speed, int32_t low, int32_t high) {
  const int32_t next = position + speed;
  if (next <= low) return 2 * low - next;
  if (next >= high) return 2 * high - next;
  return next;
}

double FoldedBetweenWalls(double position, double low, double high) {
  const double span = high - low;
  double offset = std::fmod(position - low, 2 * span);
  if (offset < 0) offset += 2 * span;
  return offset <= span ? low + offset : high - (offset - span);
}

}  // namespace korvane
