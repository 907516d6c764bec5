// The tour's cards: one picture for each opponent, shown before its level.
#pragma once

#include <QImage>

namespace korvane::art {

inline constexpr int kCardWidth = 400;
inline constexpr int kCardHeight = 240;

// Opponent `number` (1..10) at the far end of a tunnel in its own colours: its paddle in its pen,
// fill and pattern, the ball on its way, and its name lettered below.
QImage DrawTourCard(int number);

}  // namespace korvane::art
