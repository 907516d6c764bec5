// The keys of play held on either of two inputs (the keyboard and the game pads).
#pragma once

#include "engine/services.h"

namespace korvane {

// A key counts as held while either input holds it; both inputs stay their own.
class CombinedKeyboardState final : public KeyboardState {
 public:
  CombinedKeyboardState(const KeyboardState& first, const KeyboardState& second)
      : first_(first), second_(second) {}

  bool IsHeld(PlayKey key) const override;

 private:
  const KeyboardState& first_;
  const KeyboardState& second_;
};

}  // namespace korvane
