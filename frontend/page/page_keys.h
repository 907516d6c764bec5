// The keys of play as the page last gave them: one bit per key, from the keyboard and the pads.
#pragma once

#include "engine/services.h"

namespace korvane {

class PageKeys final : public KeyboardState {
 public:
  void Set(HeldKeys held) { held_ = held; }
  HeldKeys Held() const { return held_; }
  bool IsHeld(PlayKey key) const override { return (held_ & KeyBit(key)) != 0; }

 private:
  HeldKeys held_ = 0;
};

}  // namespace korvane
