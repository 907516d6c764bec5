// Writes a Windows-style icon file holding 16-colour (4 bits per pixel) images of several sizes.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <array>
#include <vector>

namespace korvane::art {

// The sixteen colours of the classic icon palette, in their usual order.
using IconPalette = std::array<QRgb, 16>;
const IconPalette& ClassicIconPalette();

// Each picture must use only palette colours (any other is taken as the nearest). All pixels
// are opaque. Returns false when the file cannot be written.
bool WriteIcon(const std::vector<QImage>& pictures, const QString& path);

}  // namespace korvane::art
