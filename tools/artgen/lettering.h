// Lettering for the banners and cards: text outlines fitted to a box, glows and sheens.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

namespace korvane::art {

// The text's outline scaled to fill `box` (keeping its proportions) and centred in it.
QPainterPath FittedText(const QString& text, const QFont& font, const QRectF& box);

// Soft glow: the outline stroked several times, wide and faint to narrow and stronger.
void Glow(QPainter& painter, const QPainterPath& path, QColor colour, double width, int steps);

// A sheen over the upper part of the letters.
void Sheen(QPainter& painter, const QPainterPath& path, double strength);

}  // namespace korvane::art
