// The settings file Game.cfg: one line "#TRUE#,150,4000,0" (game kind, limits, step) ended by CR
// LF.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvane {

inline constexpr std::string_view kSettingsFileName = "Game.cfg";

// The setup panel's choices as the settings file stores them.
struct PanelSettings {
  bool scoreGame = true;
  int16_t scoreLimit = 150;     // 1..600
  int16_t loopLimit = 4000;     // 1..12000
  int16_t progressiveStep = 0;  // 0..3

  friend bool operator==(const PanelSettings&, const PanelSettings&) = default;
};

inline constexpr PanelSettings kDefaultPanelSettings{};

std::string FormatSettingsFile(const PanelSettings& settings);

// The settings in the file, or nothing when any field is missing, malformed or out of range.
std::optional<PanelSettings> ParseSettingsFile(std::string_view content);

}  // namespace korvane
