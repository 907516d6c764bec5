// Which keys of play one game pad holds: d-pad or left stick for the arrows, buttons for the rest.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/services.h"

namespace korvane {

// One pad's controls of play at a moment, in game controller terms: stick axes run from -32768 to
// 32767 with y growing downwards, as on the screen.
struct PadSnapshot {
  bool dpadLeft = false;
  bool dpadRight = false;
  bool dpadUp = false;
  bool dpadDown = false;
  bool south = false;  // A on most pads: smash
  bool east = false;   // B: boost
  bool leftShoulder = false;
  bool rightShoulder = false;
  int16_t stickX = 0;
  int16_t stickY = 0;
};

// Held flags of the eight keys of play on one pad, indexed by PlayKey.
using PadKeys = std::array<bool, 8>;

inline bool Holds(const PadKeys& keys, PlayKey key) {
  return keys[static_cast<std::size_t>(key)];
}

// Share of the stick's full travel, measured from the centre in any direction, within which the
// stick counts as resting.
inline constexpr double kStickDeadZone = 0.25;

// Whose keys a pad's are. Two people beside each other share the pads, in the order they were
// plugged in: with one pad, it is the second person's; with two or more, the first pad is the first
// person's, the second pad the second person's, and the others are nobody's. Otherwise every pad
// is the one player's.
enum class PadOwner : uint8_t { FirstPlayer, SecondPlayer, Nobody };
PadOwner OwnerOfPad(std::size_t index, std::size_t padCount, bool sharedByTwo);

// The stick outside its dead zone points into one of eight sectors of 45 degrees: straight ones
// hold one arrow, diagonal ones two.
PadKeys HeldKeysFor(const PadSnapshot& pad);

}  // namespace korvane
