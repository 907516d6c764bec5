// The game's six sound effects, synthesized: bounce, return, smash, lost charge and the two point
// sounds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvane::soundgen {

inline constexpr int32_t kEffectRate = 44100;

struct EffectSound {
  std::string name;            // the effect's name, which is also its file's name without ".wav"
  std::vector<float> samples;  // mono, -1..1, at kEffectRate
};

// All six, in a fixed order; the same every time.
std::vector<EffectSound> SynthesizeEffects();

}  // namespace korvane::soundgen
