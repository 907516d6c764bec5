// The desktop's icon of the game at the sizes a menu, a dock and a software centre show.
#pragma once

#include <QImage>
#include <vector>

namespace korvane::art {

// The sizes of the icon theme's pictures, in pixels: 16, 32, 48, 64, 128 and 256.
const std::vector<int>& DesktopIconSizes();

// A size x size picture with transparency. The 16 and 32 px pictures are the window icon's own;
// larger ones draw the same ball under a green cap, with the name down both sides, smoothly.
QImage DrawDesktopIcon(int size);

}  // namespace korvane::art
