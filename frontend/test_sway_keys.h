// For the end-to-end tests only (korvane --test-sway MS): a player who sways from corner to corner,
// holding Left and Up, then Right and Down, each for MS milliseconds by the game's clock, beside
// the real keys. It lets two game processes play a network match with keys that change and points
// that are scored, without a person. A normal run never makes one.
#pragma once

#include "engine/services.h"

namespace korvane {

class TestSwayKeys final : public KeyboardState {
 public:
  TestSwayKeys(const KeyboardState& keys, const TickSource& clock, int periodMs)
      : keys_(keys), clock_(clock), periodMs_(periodMs > 0 ? periodMs : 1) {}

  bool IsHeld(PlayKey key) const override {
    const bool first = (clock_.TickCount() / static_cast<uint32_t>(periodMs_)) % 2 == 0;
    const bool swayed = first ? key == PlayKey::Left || key == PlayKey::Up
                              : key == PlayKey::Right || key == PlayKey::Down;
    return swayed || keys_.IsHeld(key);
  }

 private:
  const KeyboardState& keys_;
  const TickSource& clock_;
  int periodMs_;
};

}  // namespace korvane
