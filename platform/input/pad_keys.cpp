// Which keys of play one game pad holds: d-pad or left stick for the arrows, buttons for the rest.
#include "platform/input/pad_keys.h"

#include <cmath>
#include <numbers>

namespace korvane {

namespace {

constexpr double kFullTravel = 32767.0;

struct StickArrows {
  bool left = false;
  bool right = false;
  bool up = false;
  bool down = false;
};

// An axis points when its share of the stick's deflection is at least sin(22.5 degrees): the
// border between a straight sector and a diagonal one.
StickArrows ArrowsOfStick(int16_t x, int16_t y) {
  const double dx = x;
  const double dy = y;
  const double length = std::hypot(dx, dy);
  if (length < kStickDeadZone * kFullTravel) return {};
  const double least = length * std::sin(std::numbers::pi / 8);
  return {dx <= -least, dx >= least, dy <= -least, dy >= least};
}

}  // namespace

PadKeys HeldKeysFor(const PadSnapshot& pad) {
  const StickArrows stick = ArrowsOfStick(pad.stickX, pad.stickY);
  PadKeys keys{};
  const auto set = [&keys](PlayKey key, bool held) { keys[static_cast<std::size_t>(key)] = held; };
  set(PlayKey::Left, pad.dpadLeft || stick.left);
  set(PlayKey::Right, pad.dpadRight || stick.right);
  set(PlayKey::Up, pad.dpadUp || stick.up);
  set(PlayKey::Down, pad.dpadDown || stick.down);
  set(PlayKey::Boost, pad.east);
  set(PlayKey::Narrow, pad.leftShoulder);
  set(PlayKey::Widen, pad.rightShoulder);
  set(PlayKey::Smash, pad.south);
  return keys;
}

PadOwner OwnerOfPad(std::size_t index, std::size_t padCount, bool sharedByTwo) {
  if (!sharedByTwo) return PadOwner::FirstPlayer;
  if (padCount == 1) return PadOwner::SecondPlayer;
  if (index == 0) return PadOwner::FirstPlayer;
  return index == 1 ? PadOwner::SecondPlayer : PadOwner::Nobody;
}

}  // namespace korvane
