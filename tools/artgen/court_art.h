// The court picture: the tunnel's four grid walls running to the far wall with its purple cells.
#pragma once

#include <QImage>
#include <QRect>

namespace korvane::art {

// The far wall: the 640 x 480 court scaled by 0.4 about (320, 240), columns 192..447, rows
// 144..335.
inline const QRect kFarWall(192, 144, 256, 192);

// 640 x 480; the far wall's edge is a one-pixel frame exactly on kFarWall's border.
QImage DrawCourtPicture();

}  // namespace korvane::art
