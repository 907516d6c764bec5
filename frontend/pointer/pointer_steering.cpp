// Steering the player's paddle with a mouse or a finger: each frame the pointer becomes held keys.
#include "frontend/pointer/pointer_steering.h"

#include <algorithm>
#include <cmath>

#include "engine/court_geometry.h"
#include "engine/paddle_rules.h"

namespace korvane {

namespace {

// The player's paddle moves this far a frame along each axis with an arrow held, twice as far
// when the boost fires.
constexpr int32_t kPaddleStep = 4;
// The paddle's shapes: 4 pixels a frame between 64 and 160 wide (32 to 128 high).
constexpr int32_t kShapeStep = 4;
constexpr int32_t kNarrowest = 64;
constexpr int32_t kWidest = 160;
constexpr int32_t kFlattest = 32;
// Frames from the narrowest shape to the widest: more frames of the wheel can never count.
constexpr int kMostShapeFrames = (kWidest - kNarrowest) / kShapeStep;

constexpr HeldKeys kArrows =
    KeyBit(PlayKey::Left) | KeyBit(PlayKey::Right) | KeyBit(PlayKey::Up) | KeyBit(PlayKey::Down);

// The arrow of one axis that brings `centre` to `target`, or none within one step of it.
HeldKeys AxisArrow(int32_t centre, int32_t target, int32_t step, PlayKey towardsLess,
                   PlayKey towardsMore) {
  const int32_t distance = target - centre;
  if (distance <= -step) return KeyBit(towardsLess);
  if (distance >= step) return KeyBit(towardsMore);
  return 0;
}

// Whether the boost fires in this frame when its key is held: the store as the frame's
// regeneration leaves it.
bool BoostFires(const Paddle& player) {
  Paddle after = player;
  RegenerateBoost(after);
  return CanBoost(after);
}

// Where the paddle's centre can reach at its size.
struct Reach {
  int32_t left;
  int32_t right;
  int32_t top;
  int32_t bottom;
};

Reach ReachOf(const Paddle& player) {
  const int32_t halfWidth = player.width / 2;
  const int32_t halfHeight = player.height / 2;
  return {halfWidth, std::max(halfWidth, kCourtWidth - halfWidth), halfHeight,
          std::max(halfHeight, kCourtHeight - halfHeight)};
}

}  // namespace

CourtPoint CourtPointOnView(double x, double y, double viewWidth, double viewHeight) {
  if (!(viewWidth > 0) || !(viewHeight > 0)) return {};
  return {SaturateToInt32(std::floor(x * kCourtWidth / viewWidth)),
          SaturateToInt32(std::floor(y * kCourtHeight / viewHeight))};
}

void PointerSteering::SetMatchRunning(bool running, std::optional<ScreenSpot> restingAt) {
  running_ = running;
  restingAt_ = restingAt;
  buttons_ = {};
  wheelRemainder_ = 0;
  shapeFrames_ = 0;
  steeringFinger_.reset();
  smashFingers_.clear();
  pad_.reset();
  othersArrows_ = 0;
  SetSteering(false);
}

void PointerSteering::PointerAt(CourtPoint court, ScreenSpot screen) {
  if (!running_) return;
  const bool moved = restingAt_.has_value() && (std::abs(screen.x - restingAt_->x) >= 1 ||
                                                std::abs(screen.y - restingAt_->y) >= 1);
  if (moved || !restingAt_) restingAt_ = screen;
  if (steeringFinger_) return;  // a finger steers: the mouse waits until it is lifted
  at_ = court;
  if (moved) SetSteering(true);
}

void PointerSteering::SetButtons(PointerButtons held) {
  if (running_) buttons_ = held;
}

void PointerSteering::WheelTurned(int eighthsOfDegree) {
  if (!running_) return;
  constexpr int kFrameShare = kWheelNotch / kShapeFramesPerNotch;
  const int64_t total = int64_t{wheelRemainder_} + eighthsOfDegree;
  // Away from the player narrows.
  const int64_t frames = int64_t{shapeFrames_} - total / kFrameShare;
  shapeFrames_ = static_cast<int>(std::clamp<int64_t>(frames, -kMostShapeFrames, kMostShapeFrames));
  wheelRemainder_ = static_cast<int>(total % kFrameShare);
}

void PointerSteering::TouchDown(int64_t finger, CourtPoint court) {
  if (!running_) return;
  if (steeringFinger_) {
    if (*steeringFinger_ != finger) smashFingers_.insert(finger);
    return;
  }
  steeringFinger_ = finger;
  at_ = court;
  SetSteering(true);
}

void PointerSteering::TouchMoved(int64_t finger, CourtPoint court) {
  if (!running_ || steeringFinger_ != finger || (pad_ && pad_->finger == finger) || court == at_) {
    return;
  }
  at_ = court;
  SetSteering(true);
}

void PointerSteering::TouchUp(int64_t finger) {
  if (steeringFinger_ == finger) {
    steeringFinger_.reset();
    pad_.reset();
  } else {
    smashFingers_.erase(finger);
  }
}

void PointerSteering::PadDown(int64_t finger, PadSpot spot, double sweep, const Paddle& player) {
  if (!running_ || !(sweep > 0)) return;
  smashFingers_.erase(finger);
  steeringFinger_ = finger;
  pad_ = PadFinger{finger, spot, kCourtWidth / sweep, static_cast<double>(player.centerX),
                   static_cast<double>(player.centerY)};
  at_ = {player.centerX, player.centerY};
  SetSteering(true);
}

void PointerSteering::PadMoved(int64_t finger, PadSpot spot, const Paddle& player) {
  if (!running_ || !pad_ || pad_->finger != finger) return;
  const Reach reach = ReachOf(player);
  pad_->x = std::clamp(pad_->x + (spot.x - pad_->last.x) * pad_->courtPerUnit,
                       static_cast<double>(reach.left), static_cast<double>(reach.right));
  pad_->y = std::clamp(pad_->y + (spot.y - pad_->last.y) * pad_->courtPerUnit,
                       static_cast<double>(reach.top), static_cast<double>(reach.bottom));
  pad_->last = spot;
  const CourtPoint place{static_cast<int32_t>(std::lround(pad_->x)),
                         static_cast<int32_t>(std::lround(pad_->y))};
  if (place == at_) return;
  at_ = place;
  SetSteering(true);
}

void PointerSteering::ReleaseAll() {
  buttons_ = {};
  wheelRemainder_ = 0;
  shapeFrames_ = 0;
  steeringFinger_.reset();
  smashFingers_.clear();
  pad_.reset();
  SetSteering(false);
}

void PointerSteering::SetSteering(bool steering) {
  if (steering == steering_) return;
  steering_ = steering;
  if (steeringChanged_) steeringChanged_(steering);
}

HeldKeys PointerSteering::FrameKeys(const Paddle& player, HeldKeys others) {
  if (!running_) return others;
  const HeldKeys othersArrows = others & kArrows;
  if ((othersArrows & ~othersArrows_) != 0) SetSteering(false);
  othersArrows_ = othersArrows;

  HeldKeys keys = others;
  if (buttons_.left || !smashFingers_.empty()) keys |= KeyBit(PlayKey::Smash);
  if (buttons_.right) keys |= KeyBit(PlayKey::Boost);
  keys |= ShapeKeyOfFrame(player);
  if (steering_) {
    const bool boosted = (keys & KeyBit(PlayKey::Boost)) != 0 && BoostFires(player);
    keys = static_cast<HeldKeys>((keys & ~kArrows) | ArrowsTowardsPointer(player, boosted));
  }
  return keys;
}

// One frame of the wheel's turns, as far as the paddle can still change its shape that way.
HeldKeys PointerSteering::ShapeKeyOfFrame(const Paddle& player) {
  const int narrowing = std::max(0, (player.width - kNarrowest) / kShapeStep);
  const int widening = std::max(0, (player.height - kFlattest) / kShapeStep);
  shapeFrames_ = std::clamp(shapeFrames_, -narrowing, widening);
  if (shapeFrames_ < 0) {
    ++shapeFrames_;
    return KeyBit(PlayKey::Narrow);
  }
  if (shapeFrames_ > 0) {
    --shapeFrames_;
    return KeyBit(PlayKey::Widen);
  }
  return 0;
}

// The paddle is steered to the place nearest the pointer that its centre can reach at its size, so
// that a pointer beyond the court's edge holds no arrow once the paddle is against the wall.
HeldKeys PointerSteering::ArrowsTowardsPointer(const Paddle& player, bool boosted) const {
  const int32_t step = boosted ? 2 * kPaddleStep : kPaddleStep;
  const Reach reach = ReachOf(player);
  const int32_t targetX = std::clamp(at_.x, reach.left, reach.right);
  const int32_t targetY = std::clamp(at_.y, reach.top, reach.bottom);
  return AxisArrow(player.centerX, targetX, step, PlayKey::Left, PlayKey::Right) |
         AxisArrow(player.centerY, targetY, step, PlayKey::Up, PlayKey::Down);
}

}  // namespace korvane
