// The checksum two games compare, and going back to a state both agree on.
#include "frontend/net/match_checksum.h"

namespace korvane {

namespace {

class Fnv1a {
 public:
  void Add(uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
      hash_ = (hash_ ^ static_cast<uint8_t>(value >> (8 * i))) * 16777619u;
    }
  }
  void Add32(int32_t value) { Add(static_cast<uint32_t>(value), 4); }
  void Add16(int16_t value) { Add(static_cast<uint16_t>(value), 2); }
  void Add8(uint8_t value) { Add(value, 1); }
  void Add(const Box& box) {
    Add32(box.left);
    Add32(box.top);
    Add32(box.right);
    Add32(box.bottom);
  }
  void Add(const Paddle& paddle) {
    Add32(paddle.centerX);
    Add32(paddle.centerY);
    Add32(paddle.width);
    Add32(paddle.height);
    Add32(paddle.velX);
    Add32(paddle.velY);
    Add(paddle.screenRect);
    Add(paddle.smashBar);
    Add(paddle.boostLamp);
    Add16(paddle.boostEnergy);
    Add16(paddle.smashCharge);
    Add16(paddle.score);
    for (uint8_t flag :
         {paddle.scored, paddle.keyBoost, paddle.keySmash, paddle.keyLeft, paddle.keyRight,
          paddle.keyUp, paddle.keyDown, paddle.keyNarrow, paddle.keyWiden}) {
      Add8(flag);
    }
  }
  void Add(const Ball& ball) {
    for (int16_t field : {ball.x, ball.y, ball.z, ball.vx, ball.vy, ball.vz, ball.spriteLeft,
                          ball.spriteTop, ball.spriteSize}) {
      Add16(field);
    }
  }
  uint32_t Hash() const { return hash_; }

 private:
  uint32_t hash_ = 2166136261u;
};

}  // namespace

uint32_t MatchChecksum(const MatchState& state, uint64_t drawCount) {
  Fnv1a fnv;
  fnv.Add(state.player);
  fnv.Add(state.cpu);
  fnv.Add(state.ball);
  for (const ScreenPoint& corner : state.depthFrame.corner) {
    fnv.Add32(corner.x);
    fnv.Add32(corner.y);
  }
  fnv.Add16(state.pointValue);
  fnv.Add16(state.scoreLimit);
  fnv.Add16(state.loopsLeft);
  fnv.Add16(state.progressiveStep);
  fnv.Add8(state.versus);
  fnv.Add8(state.gameOver);
  fnv.Add(drawCount, 8);
  return fnv.Hash();
}

void CopyMatchFields(const MatchState& from, MatchState& to) {
  to.player = from.player;
  to.cpu = from.cpu;
  to.ball = from.ball;
  to.depthFrame = from.depthFrame;
  to.pointValue = from.pointValue;
  to.scoreLimit = from.scoreLimit;
  to.loopsLeft = from.loopsLeft;
  to.progressiveStep = from.progressiveStep;
  to.versus = from.versus;
}

}  // namespace korvane
