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

// The keys held in one frame, one bit per PlayKey.
using HeldKeySet = uint8_t;

inline constexpr std::string_view kKeyNames[] = {"left",   "right",  "up",    "down",
                                                 "boost",  "narrow", "widen", "smash"};
inline constexpr HeldKeySet kAllKeys = 0xFF;

// Reads a keys file. Throws ScriptError naming the line and the word for an unknown key name.
std::vector<HeldKeySet> ParseKeyScript(std::istream& in);

// The names of the held keys in the file's order of names, separated by single spaces.
std::string KeyNames(HeldKeySet keys);

// Plays back a key script frame by frame; after its last line nothing is held.
class ScriptedKeys final : public KeyboardState {
 public:
  explicit ScriptedKeys(std::vector<HeldKeySet> frames) : frames_(std::move(frames)) {}
  // Selects the frame (counted from 0) whose keys are held.
  void SetFrame(size_t frame) { current_ = frame < frames_.size() ? frames_[frame] : 0; }
  HeldKeySet Current() const { return current_; }
  bool IsHeld(PlayKey key) const override {
    return (current_ >> static_cast<unsigned>(key)) & 1u;
  }

 private:
  std::vector<HeldKeySet> frames_;
  HeldKeySet current_ = 0;
};

}  // namespace korvane::sim
