// The window icon: a grey ball under a green cap on black, the game's name in red down both sides.
#pragma once

#include <QImage>

namespace korvane::art {

// A size x size picture (16 or 32) in the sixteen classic icon colours only.
QImage DrawWindowIcon(int size);

}  // namespace korvane::art
