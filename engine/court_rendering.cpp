// DrawCourt: paddles, depth frame, ball and meters in a fixed order on the back buffer, then one
// copy.
#include "engine/court_rendering.h"

#include <algorithm>

#include "engine/court_geometry.h"
#include "engine/opponents.h"

namespace korvane {

namespace {

void DrawBox(DrawingSurface& surface, const Box& box) {
  surface.Rectangle(box.left, box.top, box.right, box.bottom);
}

void DrawLamp(DrawingSurface& surface, const Box& box) {
  surface.Ellipse(box.left, box.top, box.right, box.bottom);
}

// The size of the sheet a sprite of the given size is drawn from. A ball that overshoots the far
// end by 14 or more in one frame gets a size below 12 for that frame; it is drawn with the smallest
// sheet, 12, at its sprite's top-left corner, so it stays visible at the far wall and the frame
// goes on. Sizes above 32 (never made by the ball's step) take sheet 32.
int BallSheetSide(int spriteSize) {
  return std::clamp(spriteSize, kSmallestBallSheet, kLargestBallSheet);
}

const DrawingSurface* BallSheetFor(const CourtSurfaces& surfaces, int spriteSize) {
  return surfaces.ballSheets[static_cast<size_t>(BallSheetSide(spriteSize) - kSmallestBallSheet)];
}

// The ball as a transparent sprite: the mask ANDed in, then the image XORed over it.
void DrawBall(DrawingSurface& buffer, const Ball& ball, const DrawingSurface* sheet) {
  if (sheet == nullptr) return;
  const int side = sheet->Height();
  buffer.BitBlt(ball.spriteLeft, ball.spriteTop, side, side, *sheet, 0, 0, RasterOp::SrcAnd);
  buffer.BitBlt(ball.spriteLeft, ball.spriteTop, side, side, *sheet, sheet->Width() / 2, 0,
                RasterOp::SrcInvert);
}

// The far paddle: red and cross-hatched, or in a tour opponent's own colours and pattern.
void DrawFarPaddle(DrawingSurface& buffer, const MatchState& state) {
  const OpponentStyle* opponent = state.versus == 1 ? nullptr : OpponentNumbered(state.opponent);
  if (opponent != nullptr) {
    buffer.SetPen(opponent->look.pen, opponent->look.penWidth);
    buffer.SetFill(opponent->look.fill, opponent->look.pattern);
  } else {
    buffer.SetPen(RGB(255, 0, 0), 1);
    buffer.SetFill(RGB(128, 0, 0), FillStyle::DiagonalCross);
  }
  DrawBox(buffer, state.cpu.screenRect);
}

}  // namespace

void DrawCourt(const MatchState& state, const CourtSurfaces& surfaces) {
  DrawingSurface& buffer = *surfaces.buffer;
  const bool assistants = state.options.assistantsOn == 1;

  buffer.ClearToBackground();

  DrawFarPaddle(buffer, state);

  if (assistants) {
    buffer.SetPen(RGB(255, 255, 255), 1);
    buffer.SetFill(RGB(128, 0, 0), FillStyle::Transparent);
    DrawBox(buffer, state.depthFrame.AsBox());
  }

  DrawBall(buffer, state.ball, BallSheetFor(surfaces, state.ball.spriteSize));

  buffer.SetPen(RGB(0, 255, 0), 2);
  buffer.SetFill(RGB(0, 128, 0), FillStyle::DiagonalCross);
  DrawBox(buffer, state.player.screenRect);

  // A meter without charge is a box of no height, which the surface leaves undrawn.
  buffer.SetFill(RGB(0, 192, 0), FillStyle::UpwardDiagonal);
  DrawBox(buffer, state.player.smashBar);

  buffer.SetPen(RGB(0, 128, 0), 1);
  buffer.SetFill(RGB(0, state.player.boostEnergy / 2, 0), FillStyle::Solid);
  DrawLamp(buffer, state.player.boostLamp);

  if (assistants) {
    buffer.SetPen(RGB(128, 0, 0), 1);
    buffer.SetFill(RGB(state.cpu.boostEnergy / 2, 0, 0), FillStyle::Solid);
    DrawLamp(buffer, state.cpu.boostLamp);

    buffer.SetPen(RGB(255, 0, 0), 2);
    buffer.SetFill(RGB(192, 0, 0), FillStyle::UpwardDiagonal);
    DrawBox(buffer, state.cpu.smashBar);
  }

  surfaces.view->BitBlt(0, 0, kCourtWidth, kCourtHeight, buffer, 0, 0, RasterOp::SrcCopy);
}

namespace {

// Room for a 2-pixel pen, which may reach a pixel past the box, and one more for its rounding.
constexpr int32_t kPenRoom = 2;

Box Ordered(const Box& box) {
  return {std::min(box.left, box.right) - kPenRoom, std::min(box.top, box.bottom) - kPenRoom,
          std::max(box.left, box.right) + kPenRoom, std::max(box.top, box.bottom) + kPenRoom};
}

}  // namespace

std::array<Box, kFrameFigureCount> FrameFigureBoxes(const MatchState& state) {
  const Box depth = state.depthFrame.AsBox();
  const int side = BallSheetSide(state.ball.spriteSize);
  return {
      Ordered(state.cpu.screenRect),
      Ordered({depth.left, depth.top, depth.right, depth.top}),
      Ordered({depth.left, depth.bottom, depth.right, depth.bottom}),
      Ordered({depth.left, depth.top, depth.left, depth.bottom}),
      Ordered({depth.right, depth.top, depth.right, depth.bottom}),
      Ordered({state.ball.spriteLeft, state.ball.spriteTop, state.ball.spriteLeft + side,
               state.ball.spriteTop + side}),
      Ordered(state.player.screenRect),
      Ordered(state.player.smashBar),
      Ordered(state.player.boostLamp),
      Ordered(state.cpu.boostLamp),
      Ordered(state.cpu.smashBar),
  };
}

}  // namespace korvane
