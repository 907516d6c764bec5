// The keys of play held on either of two inputs (the keyboard and the game pads).
#include "platform/input/combined_keyboard_state.h"

namespace korvane {

bool CombinedKeyboardState::IsHeld(PlayKey key) const {
  return first_.IsHeld(key) || second_.IsHeld(key);
}

}  // namespace korvane
