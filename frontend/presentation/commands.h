// Every command the player can give, by a menu, a button of the setup panel or a key: its name
// (the same for the window and the page), its caption with the access key, its shortcut, the name
// of the window's item, its check mark, who carries it out, and the rules that say when it can be
// chosen and when it is checked. The game core checks the same rule before it acts, so a command
// that reaches it some other way than its menu changes nothing while its item is disabled.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/options/option_table.h"
#include "frontend/presentation/menu_state.h"

namespace korvane {

enum class CommandId : uint8_t {
  // The setup panel's buttons, and a game pad's Start (Play! between matches, Pause during one).
  Play,
  SaveSettings,
  LoadSettings,
  DefaultSettings,
  PressStart,
  // The Game menu.
  Stop,
  Pause,
  Quit,
  // An item of the Options menu: the option, and a choice's value.
  ChooseOption,
  RandomSong,
  // The Help menu.
  About,
  Manual,
  Mail,
  HomePage,
  // The View menu.
  FullScreen,
  WholeFactorScale,
  FitScale,
  // The Records menu, and watching a replay of the records' list.
  WatchLast,
  OpenReplay,
  OpenMatchLink,
  DownloadReplay,
  CopyMatchLink,
  Records,
  ReplayPace,
  WatchReplay,
  // The Versus menu.
  VersusBeside,
  HostNetwork,
  JoinNetwork,
  // The Tour menu: a tour from an opponent (its value, 1..10); and on a tour's card, playing its
  // level or ending the tour.
  TourStart,
  PlayLevel,
  EndTour,
};

// One command as the player gives it: an option's item names its option and value, a pace's item
// its factor.
struct Command {
  CommandId id = CommandId::Play;
  OptionId option = OptionId::Speed;  // ChooseOption
  int value = 0;  // ChooseOption: a choice's value; ReplayPace: the factor; TourStart: the level

  friend bool operator==(const Command&, const Command&) = default;
};

enum class CheckMark : uint8_t { None, Box, Radio };

// Who carries a command out: the game core, or the front end itself (a dialog of its own, its
// view, a download).
enum class CarriedOutBy : uint8_t { Core, FrontEnd };

using CommandRule = bool (*)(const MenuState& menus, const Command& command);

// A command's row. In the texts "{}" stands for the command's value (a pace's factor); an option's
// item takes its texts from the options table instead.
struct CommandInfo {
  CommandId id;
  std::string_view name;        // between the game core and the page: "stop", "pace.{}"
  std::string_view caption;     // with its access key: "&Stop"
  std::string_view shortcut;    // as the key is named on both front ends: "F4"; empty for none
  std::string_view objectName;  // the window's item or button: "stopItem"
  CheckMark check;
  CarriedOutBy by;
  CommandRule enabled;
  CommandRule checked;  // null: never checked
};

// How many times faster a replay can be watched, each a command of the Records menu.
inline constexpr std::array<int, 3> kReplayPaces{1, 2, 4};

const CommandInfo& InfoOf(CommandId id);

// The command's name, its caption, its shortcut and its window item's name, as the player meets
// them: "speed.5", "&5 (Default)", "", "speedItem5".
std::string NameOf(const Command& command);
std::string CaptionOf(const Command& command);
std::string ShortcutOf(const Command& command);
std::string ObjectNameOf(const Command& command);
CheckMark CheckMarkOf(const Command& command);

// The command a name stands for; nothing for a name no command has, or a value out of its range.
std::optional<Command> CommandNamed(std::string_view name);

bool IsEnabled(const Command& command, const MenuState& menus);
bool IsChecked(const Command& command, const MenuState& menus);

// A command without an option or a value.
inline Command Plain(CommandId id) {
  return {id, OptionId::Speed, 0};
}

// Every command a menu offers, and those of the panel and the keys, one each: the options' items
// value by value and the paces factor by factor. The front ends learn their states from it.
std::vector<Command> AllCommands();

}  // namespace korvane
