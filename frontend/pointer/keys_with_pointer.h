// The keys of play as the engine reads them: the other inputs' keys with the pointer's, put
// together once a frame.
#pragma once

#include "engine/match_state.h"
#include "engine/services.h"
#include "frontend/pointer/pointer_steering.h"

namespace korvane {

// ReadKeys asks for each key of play once a frame, Left first: asking for Left takes the frame's
// keys from the pointer (which needs the paddle as it stands before the frame's move), and the
// other keys of that frame are answered from them.
class KeysWithPointer final : public KeyboardState {
 public:
  KeysWithPointer(const KeyboardState& others, PointerSteering& pointer, const Paddle& player)
      : others_(others), pointer_(pointer), player_(player) {}

  bool IsHeld(PlayKey key) const override;

 private:
  HeldKeys OthersHeld() const;

  const KeyboardState& others_;
  PointerSteering& pointer_;
  const Paddle& player_;
  mutable HeldKeys frame_ = 0;
};

}  // namespace korvane
