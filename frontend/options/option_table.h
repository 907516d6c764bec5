// Every option and every setup-panel setting, described once: field, range, default, menu text and
// place in its file. The files, the menus, the panel and the status text all follow these tables.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/match_state.h"

namespace korvane {

// The options, in the order the options file stores them.
enum class OptionId : uint8_t { Speed, MusicVolume, Sounds, Assistants, HardCpu };

// How the Options menu offers an option.
enum class OptionKind : uint8_t {
  Choice,  // a submenu with one item per value, the chosen one checked
  Toggle,  // one item, checked while the option is 1
};

struct OptionField {
  OptionId id;
  std::string_view name;  // the field's name in the match state's options
  OptionKind kind;
  int minimum;
  int maximum;
  std::string_view menuText;      // the item or submenu, with its access key
  std::string_view lowestLabel;   // a choice's words beside its lowest value: "&1 (Slow)"
  std::string_view highestLabel;  // and beside its highest value: "&9 (Fast)"
  std::string_view statusLabel;   // how the status line names it; empty when it does not
  int (*read)(const Options&);
  void (*write)(Options&, int);
};

inline constexpr std::array<OptionField, 5> kOptionFields{{
    {OptionId::Speed, "speed", OptionKind::Choice, 1, 9, "S&peed", "Slow", "Fast", "Speed",
     [](const Options& o) { return int{o.speed}; },
     [](Options& o, int v) { o.speed = static_cast<int16_t>(v); }},
    {OptionId::MusicVolume, "musicVolume", OptionKind::Choice, 0, 8, "Music &volume", "Mute",
     "Loud", "Music volume", [](const Options& o) { return int{o.musicVolume}; },
     [](Options& o, int v) { o.musicVolume = static_cast<int16_t>(v); }},
    {OptionId::Sounds, "soundsOn", OptionKind::Toggle, 0, 1, "&Sounds", "", "", "",
     [](const Options& o) { return int{o.soundsOn}; },
     [](Options& o, int v) { o.soundsOn = static_cast<uint8_t>(v); }},
    {OptionId::Assistants, "assistantsOn", OptionKind::Toggle, 0, 1, "In-game &assistants", "", "",
     "", [](const Options& o) { return int{o.assistantsOn}; },
     [](Options& o, int v) { o.assistantsOn = static_cast<uint8_t>(v); }},
    {OptionId::HardCpu, "hardCpu", OptionKind::Toggle, 0, 1, "&Hard CPU", "", "", "",
     [](const Options& o) { return int{o.hardCpu}; },
     [](Options& o, int v) { o.hardCpu = static_cast<uint8_t>(v); }},
}};

constexpr const OptionField& FieldOf(OptionId id) {
  return kOptionFields[static_cast<std::size_t>(id)];
}

// The option's value when there is no options file (the match state's own defaults).
int DefaultValue(const OptionField& field);

// A choice's menu item for one value: "&5 (Default)", "&1 (Slow)", "&3".
std::string MenuItemText(const OptionField& field, int value);

// The setup panel's choices, as the settings file stores them.
struct PanelSettings {
  bool scoreGame = true;
  int16_t scoreLimit = 150;
  int16_t loopLimit = 4000;
  int16_t progressiveStep = 0;

  friend bool operator==(const PanelSettings&, const PanelSettings&) = default;
};

inline constexpr PanelSettings kDefaultPanelSettings{};

// The panel's settings, in the order the settings file stores them.
enum class PanelSettingId : uint8_t { ScoreGame, ScoreLimit, LoopLimit, ProgressiveStep };

enum class SettingKind : uint8_t {
  TruthValue,  // "#TRUE#" or "#FALSE#" in the file; a pair of option buttons on the panel
  Number,      // decimal digits in the file; a scroll bar or a row of option buttons on the panel
};

struct PanelSettingField {
  PanelSettingId id;
  SettingKind kind;
  int minimum;
  int maximum;
  int largeStep;  // a scroll bar's page step; 0 where the panel shows option buttons
  int (*read)(const PanelSettings&);
  void (*write)(PanelSettings&, int);
};

inline constexpr std::array<PanelSettingField, 4> kPanelSettingFields{{
    {PanelSettingId::ScoreGame, SettingKind::TruthValue, 0, 1, 0,
     [](const PanelSettings& s) { return s.scoreGame ? 1 : 0; },
     [](PanelSettings& s, int v) { s.scoreGame = v != 0; }},
    {PanelSettingId::ScoreLimit, SettingKind::Number, 1, 600, 50,
     [](const PanelSettings& s) { return int{s.scoreLimit}; },
     [](PanelSettings& s, int v) { s.scoreLimit = static_cast<int16_t>(v); }},
    {PanelSettingId::LoopLimit, SettingKind::Number, 1, 12000, 250,
     [](const PanelSettings& s) { return int{s.loopLimit}; },
     [](PanelSettings& s, int v) { s.loopLimit = static_cast<int16_t>(v); }},
    {PanelSettingId::ProgressiveStep, SettingKind::Number, 0, 3, 0,
     [](const PanelSettings& s) { return int{s.progressiveStep}; },
     [](PanelSettings& s, int v) { s.progressiveStep = static_cast<int16_t>(v); }},
}};

constexpr const PanelSettingField& FieldOf(PanelSettingId id) {
  return kPanelSettingFields[static_cast<std::size_t>(id)];
}

}  // namespace korvane
