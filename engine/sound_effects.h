// Sound effects by name, played only while the sounds option is on.
#pragma once

#include <array>
#include <string_view>

#include "engine/match_state.h"
#include "engine/services.h"

namespace korvane {

// The names of the game's effects; each is a wave file of that name in the program's folder.
namespace sound {
inline constexpr std::string_view kWallBounce = "Ballhit1";
inline constexpr std::string_view kReturn = "Ballhit2";
inline constexpr std::string_view kSmash = "Ballhit3";
inline constexpr std::string_view kLostCharge = "Miss";
inline constexpr std::string_view kPlayerPoint = "Score1";
inline constexpr std::string_view kComputerPoint = "Score2";
inline constexpr std::array<std::string_view, 6> kAll{kWallBounce, kReturn,      kSmash,
                                                      kLostCharge, kPlayerPoint, kComputerPoint};
}  // namespace sound

// Plays the effect when soundsOn is exactly 1; otherwise does nothing at all.
inline void PlaySoundEffect(const Options& options, EffectPlayer& effects, std::string_view name) {
  if (options.soundsOn != 1) return;
  effects.PlayEffect(name);
}

}  // namespace korvane
