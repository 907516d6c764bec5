// The two banners: "Paused" shaded blue to magenta on black, and the title on a fiery background.
#pragma once

#include <QImage>

namespace korvane::art {

// 320 x 64: the word Paused in large italic letters shaded from blue to magenta, on black.
QImage DrawPausedBanner();

// 620 x 148: the game's name in large italic blue-green letters on orange and red flames.
QImage DrawTitleBanner();

}  // namespace korvane::art
