// The settings file Game.cfg: one line of the setup panel's settings in table order, ended by CR
// LF, e.g. "#TRUE#,150,4000,0".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frontend/options/option_table.h"

namespace korvane {

inline constexpr std::string_view kSettingsFileName = "Game.cfg";

std::string FormatSettingsFile(const PanelSettings& settings);

// The settings in the file, or nothing when any field is missing, malformed or out of range.
std::optional<PanelSettings> ParseSettingsFile(std::string_view content);

}  // namespace korvane
