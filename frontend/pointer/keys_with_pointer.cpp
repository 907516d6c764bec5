// The keys of play as the engine reads them: the other inputs' keys with the pointer's.
#include "frontend/pointer/keys_with_pointer.h"

namespace korvane {

bool KeysWithPointer::IsHeld(PlayKey key) const {
  if (key == PlayKey::Left) frame_ = pointer_.FrameKeys(player_, OthersHeld());
  return (frame_ & KeyBit(key)) != 0;
}

HeldKeys KeysWithPointer::OthersHeld() const {
  HeldKeys held = 0;
  for (unsigned bit = 0; bit <= static_cast<unsigned>(PlayKey::Smash); ++bit) {
    const auto key = static_cast<PlayKey>(bit);
    if (others_.IsHeld(key)) held = static_cast<HeldKeys>(held | KeyBit(key));
  }
  return held;
}

}  // namespace korvane
