// The keys the player presses, each named once for both front ends: the keys of play of the player
// and of a second person beside the player, and the keys that give a command (Enter plays from the
// panel; the menus' shortcuts are the commands' own). Keys are named as the window's toolkit reads
// them ("Left", "Space", "Return", "A", "9", "F4"); the page learns them as the browser names them.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services.h"
#include "frontend/presentation/commands.h"

namespace korvane {

struct PlayKeyBinding {
  std::string_view key;
  PlayKey play;
  int player;  // 1, or 2 for the second person beside the player
};

inline constexpr std::array<PlayKeyBinding, 16> kPlayKeys{{
    {"Left", PlayKey::Left, 1},
    {"Right", PlayKey::Right, 1},
    {"Up", PlayKey::Up, 1},
    {"Down", PlayKey::Down, 1},
    {"A", PlayKey::Boost, 1},
    {"S", PlayKey::Narrow, 1},
    {"X", PlayKey::Widen, 1},
    {"Space", PlayKey::Smash, 1},
    {"J", PlayKey::Left, 2},
    {"L", PlayKey::Right, 2},
    {"I", PlayKey::Up, 2},
    {"K", PlayKey::Down, 2},
    {"O", PlayKey::Boost, 2},
    {"9", PlayKey::Narrow, 2},
    {"0", PlayKey::Widen, 2},
    {"U", PlayKey::Smash, 2},
}};

struct CommandKeyBinding {
  std::string_view key;
  CommandId command;
};

// Enter, on the main keys or the keypad, presses "&Play!" while the panel is shown.
inline constexpr std::array<CommandKeyBinding, 2> kPanelKeys{{
    {"Return", CommandId::Play},
    {"Enter", CommandId::Play},
}};

// Every key that gives a command: the panel's keys, then the commands' shortcuts.
std::vector<std::pair<std::string, Command>> CommandKeys();

}  // namespace korvane
