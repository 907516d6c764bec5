// The small interfaces through which the engine reaches the world: keys, random draws, sounds, clock.
#pragma once

#include <cstdint>
#include <string_view>

namespace korvane {

// The eight keys of play, in the order ReadKeys samples them.
enum class PlayKey : uint8_t { Left, Right, Up, Down, Boost, Narrow, Widen, Smash };

// The keys of play held in one frame, one bit per PlayKey.
using HeldKeys = uint8_t;

constexpr HeldKeys KeyBit(PlayKey key) {
  return static_cast<HeldKeys>(1u << static_cast<unsigned>(key));
}

// Whether a key of play is held at the moment of asking.
class KeyboardState {
 public:
  virtual ~KeyboardState() = default;
  virtual bool IsHeld(PlayKey key) const = 0;
};

// The game's one uniform generator: every draw is a value in [0, 1).
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual double NextUniform() = 0;
};

// Starts a sound effect by its name ("Ballhit1", "Score2", ...) without waiting for it.
class EffectPlayer {
 public:
  virtual ~EffectPlayer() = default;
  virtual void PlayEffect(std::string_view name) = 0;
};

// Milliseconds since some fixed start, as an unsigned 32-bit count that wraps.
class TickSource {
 public:
  virtual ~TickSource() = default;
  virtual uint32_t TickCount() const = 0;
};

}  // namespace korvane
