// The match seen from the far end of the tunnel.
#include "engine/far_end_view.h"

#include "engine/ball.h"
#include "engine/court_geometry.h"
#include "engine/paddle_rules.h"

namespace korvane {

namespace {

// The paddle seen from the other end: mirrored left to right, its Left key the other's Right.
Paddle Turned(const Paddle& paddle) {
  Paddle turned = paddle;
  turned.centerX = kCourtWidth - paddle.centerX;
  turned.velX = -paddle.velX;
  turned.keyLeft = paddle.keyRight;
  turned.keyRight = paddle.keyLeft;
  return turned;
}

// A smash meter moved to the other side's place: the same length from that place's fixed end.
Box MovedMeter(const Box& meter, const Box& place) {
  return {place.left, place.top, place.right, place.top - (meter.bottom - meter.top)};
}

Ball Turned(const Ball& ball, int drawnDepth) {
  Ball turned = ball;
  turned.x = SaturateToInt16(kCourtWidth - ball.x);
  turned.z = SaturateToInt16(kFarDepth - ball.z);
  turned.vx = SaturateToInt16(-static_cast<double>(ball.vx));
  turned.vz = SaturateToInt16(-static_cast<double>(ball.vz));
  PlaceSpriteAt(turned, kFarDepth - drawnDepth);
  return turned;
}

PlayKey Turned(PlayKey key) {
  if (key == PlayKey::Left) return PlayKey::Right;
  if (key == PlayKey::Right) return PlayKey::Left;
  return key;
}

}  // namespace

MatchState TurnedAround(const MatchState& state) {
  MatchState turned = state;
  turned.player = Turned(state.cpu);
  turned.player.screenRect = CourtRect(turned.player);
  turned.player.smashBar = MovedMeter(state.cpu.smashBar, state.player.smashBar);
  turned.player.boostLamp = state.player.boostLamp;
  turned.cpu = Turned(state.player);
  turned.cpu.screenRect = FarWallRect(turned.cpu);
  turned.cpu.smashBar = MovedMeter(state.player.smashBar, state.cpu.smashBar);
  turned.cpu.boostLamp = state.cpu.boostLamp;
  // The depth frame was worked out at the depth the ball was drawn at, before a return moved it.
  const int drawnDepth = state.depthFrame.corner[0].x;
  turned.ball = Turned(state.ball, drawnDepth);
  turned.depthFrame = DepthFrameAt(kFarDepth - drawnDepth);
  return turned;
}

DepthFrame TurnedAround(const DepthFrame& frame) {
  return DepthFrameAt(kFarDepth - frame.corner[0].x);
}

HeldKeys TurnedKeys(HeldKeys keys) {
  const HeldKeys sides = KeyBit(PlayKey::Left) | KeyBit(PlayKey::Right);
  HeldKeys turned = static_cast<HeldKeys>(keys & ~sides);
  if (keys & KeyBit(PlayKey::Left)) turned = static_cast<HeldKeys>(turned | KeyBit(PlayKey::Right));
  if (keys & KeyBit(PlayKey::Right)) turned = static_cast<HeldKeys>(turned | KeyBit(PlayKey::Left));
  return turned;
}

bool TurnedKeyboard::IsHeld(PlayKey key) const {
  return keys_.IsHeld(Turned(key));
}

}  // namespace korvane
