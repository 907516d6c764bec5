// Where a flying ball will be: after one more frame's flight, and after a longer free flight, the
// side walls bounced off on the way. The tour's opponents and the simulator's scripted player look
// ahead with these; the ball's own step moves it.
#pragma once

#include <cstdint>

namespace korvane {

// The ball's position on one axis after the next frame's flight, reflected once about the wall
// zone's edge `low` or `high` as the ball's step reflects it.
int32_t NextFramePosition(int32_t position, int32_t speed, int32_t low, int32_t high);

// A position after flying freely, folded back between the wall zones' edges as the bounces do.
double FoldedBetweenWalls(double position, double low, double high);

}  // namespace korvane
