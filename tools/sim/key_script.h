// The scripted player's keys: one line per frame played, key names separated by spaces.
#pragma once

#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services.h"

namespace korvane::sim {

// A problem with a script file, with a message that names the line.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr std::string_view kKeyNames[] = {"left",  "right",  "up",    "down",
                                                 "boost", "narrow", "widen", "smash"};
inline constexpr HeldKeys kAllKeys = 0xFF;

// Reads a keys file. Throws ScriptError naming the file's kind ("keys" or "keys2"), the line and
// the word for an unknown key name.
std::vector<HeldKeys> ParseKeyScript(std::istream& in, std::string_view kind = "keys");

// The names of the held keys in the file's order of names, separated by single spaces.
std::string KeyNames(HeldKeys keys);

// Plays back a key script frame by frame; after its last line nothing is held.
class ScriptedKeys final : public KeyboardState {
 public:
  explicit ScriptedKeys(std::vector<HeldKeys> frames) : frames_(std::move(frames)) {}
  // Selects the frame (counted from 0) whose keys are held.
  void SetFrame(size_t frame) { current_ = frame < frames_.size() ? frames_[frame] : 0; }
  HeldKeys Current() const { return current_; }
  bool IsHeld(PlayKey key) const override { return (current_ >> static_cast<unsigned>(key)) & 1u; }

 private:
  std::vector<HeldKeys> frames_;
  HeldKeys current_ = 0;
};

}  // namespace korvane::sim
