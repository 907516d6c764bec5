// Stand-ins for the engine's keys, sounds and clock, free of any test framework so that every test
// suite can use them.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services.h"

namespace korvane::testing {

class HeldKeys : public KeyboardState {
 public:
  std::set<PlayKey> held;
  bool IsHeld(PlayKey key) const override { return held.count(key) > 0; }
};

class RecordingEffects : public EffectPlayer {
 public:
  std::vector<std::string> played;
  void PlayEffect(std::string_view name) override { played.emplace_back(name); }
};

class FakeClock : public TickSource {
 public:
  uint32_t now = 0;
  uint32_t TickCount() const override { return now; }
};

}  // namespace korvane::testing
