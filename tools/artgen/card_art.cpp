// The tour's cards: the opponent's paddle at the end of a tunnel tinted in its colours, and its
// name.
#include "tools/artgen/card_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "engine/opponents.h"
#include "tools/artgen/art_fonts.h"
#include "tools/artgen/lettering.h"

namespace korvane::art {

namespace {

// The centre of every tunnel section and of the paddle; the tunnel's lines converge here.
constexpr QPointF kVanishing{200, 92};

// Unpacks a Colour with red in the lowest byte, green in the next and blue in the third. For
// example, 0x00FF8000 gives (0, 128, 255).
QColor ColourOf(Colour colour) {
  return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// The final return covers values outside the enumerators. Transparent maps to NoBrush, so only the
// black underlay and the pen show.
Qt::BrushStyle BrushOf(FillStyle style) {
  switch (style) {
    case FillStyle::Solid:
      return Qt::SolidPattern;
    case FillStyle::Transparent:
      return Qt::NoBrush;
    case FillStyle::Horizontal:
      return Qt::HorPattern;
    case FillStyle::Vertical:
      return Qt::VerPattern;
    case FillStyle::UpwardDiagonal:
      return Qt::BDiagPattern;
    case FillStyle::DownwardDiagonal:
      return Qt::FDiagPattern;
    case FillStyle::Cross:
      return Qt::CrossPattern;
    case FillStyle::DiagonalCross:
      return Qt::DiagCrossPattern;
  }
  return Qt::SolidPattern;
}

// The rectangle of the tunnel's cross-section `depth` (0 the card's edge, 1 the far wall).
QRectF Section(double depth) {
  const QRectF edge(0, 0, kCardWidth, 184);
  // Scale shrinks linearly from 1 at depth 0 to 0.38 at depth 1. Depth 0 gives exactly the card's
  // top 400 × 184 area. Depth 1 gives 152 × 69.92, from (124, 57.04) to (276, 126.96). The bottom
  // strip is left for the name.
  const double scale = 1.0 - 0.62 * depth;
  const QPointF half(edge.width() * scale / 2, edge.height() * scale / 2);
  return {kVanishing - half, kVanishing + half};
}

void DrawTunnel(QPainter& painter, const QColor& tint) {
  QLinearGradient back(0, 0, 0, kCardHeight);
  // The tint is darkened to a quarter at the top and fades to black at the bottom.
  back.setColorAt(0.0, QColor(tint.red() / 4, tint.green() / 4, tint.blue() / 4));
  back.setColorAt(1.0, Qt::black);
  painter.fillRect(QRect(0, 0, kCardWidth, kCardHeight), back);
  QColor line = tint;
  // Six rings sit at depths 0, 0.2 … 1. Their alpha rises from 60 to 185, so the deeper rings
  // stand out more.
  for (int ring = 0; ring <= 5; ++ring) {
    line.setAlpha(60 + 25 * ring);
    painter.setPen(QPen(line, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(Section(ring / 5.0));
  }
  line.setAlpha(110);
  painter.setPen(QPen(line, 1));
  const QRectF far = Section(1.0);
  // Joins each corner of the 400 × 184 area to the matching corner of the far section.
  painter.drawLine(QPointF(0, 0), far.topLeft());
  painter.drawLine(QPointF(kCardWidth, 0), far.topRight());
  painter.drawLine(QPointF(0, 184), far.bottomLeft());
  painter.drawLine(QPointF(kCardWidth, 184), far.bottomRight());
}

// The paddle as the court draws it on the far wall, twice as large, in the shape it keeps.
void DrawPaddle(QPainter& painter, const OpponentStyle& style) {
  // A holdWidth of 0 falls back to 128. The paddle is width × 0.8 by (192 − width) × 0.8, centred
  // on the vanishing point. For example, 128 gives 102.4 × 51.2.
  const double width = style.holdWidth != 0 ? style.holdWidth : 128;
  const QRectF paddle(kVanishing.x() - width * 0.4, kVanishing.y() - (192 - width) * 0.4,
                      width * 0.8, (192 - width) * 0.8);
  painter.save();
  painter.translate(paddle.topLeft());
  // The shapes are drawn at half size and scaled by 2, which keeps the paddle's outer size but
  // doubles the pen width and the hatch spacing.
  painter.scale(2, 2);
  const QRectF local(0, 0, paddle.width() / 2, paddle.height() / 2);
  // Without antialiasing, the hatch patterns and the pen stay pixel-sharp. save() and restore()
  // keep this setting and the transform from reaching DrawBall and DrawName.
  painter.setRenderHint(QPainter::Antialiasing, false);
  // The black underlay shows between hatch lines instead of the tunnel.
  painter.fillRect(local, Qt::black);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QBrush(ColourOf(style.look.fill), BrushOf(style.look.pattern)));
  painter.drawRect(local);
  painter.setPen(QPen(ColourOf(style.look.pen), style.look.penWidth));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(local);
  painter.restore();
}

void DrawBall(QPainter& painter) {
  const QPointF centre(132, 128);
  // The highlight's centre sits 5 px up and left of the ball's centre, matching light from the
  // upper left.
  QRadialGradient shade(centre - QPointF(5, 5), 16);
  shade.setColorAt(0.0, QColor(250, 250, 250));
  shade.setColorAt(0.6, QColor(150, 150, 150));
  shade.setColorAt(1.0, QColor(60, 60, 60));
  painter.setPen(Qt::NoPen);
  painter.setBrush(shade);
  painter.drawEllipse(centre, 13, 13);
}

void DrawName(QPainter& painter, const OpponentStyle& style, int number) {
  const QPainterPath name = FittedText(
      QString::fromUtf8(style.name.data(), static_cast<int>(style.name.size())),
      BoldDejaVu("DejaVu Sans", "DejaVuSans-BoldOblique.ttf", true), QRectF(60, 188, 280, 46));
  Glow(painter, name, ColourOf(style.look.pen), 8, 4);
  const QRectF bounds = name.boundingRect();
  QLinearGradient body(bounds.topLeft(), bounds.bottomLeft());
  // The gradient runs from the pen colour brightened to 130 % at the top to the fill colour at the
  // bottom.
  body.setColorAt(0.0, ColourOf(style.look.pen).lighter(130));
  body.setColorAt(1.0, ColourOf(style.look.fill));
  painter.setPen(QPen(Qt::black, 2));
  painter.setBrush(body);
  painter.drawPath(name);
  Sheen(painter, name, 0.5);
  const QPainterPath figure =
      FittedText(QString::number(number), BoldDejaVu("DejaVu Sans", "DejaVuSans-Bold.ttf", false),
                 QRectF(10, 8, 30, 26));
  painter.setPen(Qt::NoPen);
  painter.setBrush(ColourOf(style.look.pen));
  painter.drawPath(figure);
}

}  // namespace

QImage DrawTourCard(int number) {
  QImage image(kCardWidth, kCardHeight, QImage::Format_RGB32);
  // The number must be one that OpponentNumbered finds, since the result is dereferenced directly.
  const OpponentStyle& style = *OpponentNumbered(number);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Layers are painted back to front: tunnel, paddle, ball, then name, so each covers the ones
  // before it.
  DrawTunnel(painter, ColourOf(style.look.fill).lighter(160));
  DrawPaddle(painter, style);
  DrawBall(painter);
  DrawName(painter, style, number);
  return image;
}

}  // namespace korvane::art
