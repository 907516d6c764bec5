// The ball sprite sheets: a black disc mask on white beside a grey lit sphere on black.
#pragma once

#include <QImage>

namespace korvane::art {

// Whether pixel (x, y) of an n x n sprite belongs to the ball: its centre lies in the disc of
// diameter n.
bool InBallDisc(int n, int x, int y);

// 2n x n: left the mask (ball pure black, the rest pure white), right the image (a grey sphere
// lit from the upper left, never pure black, on pure black), so it draws with an AND and an XOR.
QImage DrawBallSheet(int n);

}  // namespace korvane::art
