// Writes a picture as an 8-bit palette GIF with giflib: its own colours when there are at most 256.
#pragma once

#include <QImage>
#include <QString>

namespace korvane::art {

// The picture's exact colours make the palette when there are at most 256 of them; otherwise
// giflib's median-cut quantizer picks 256. Returns false when the file cannot be written.
bool WriteGif(const QImage& picture, const QString& path);

}  // namespace korvane::art
