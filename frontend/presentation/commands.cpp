// Every command the player can give, described once.
#include "frontend/presentation/commands.h"

#include <algorithm>
#include <charconv>

#include "engine/opponents.h"

namespace korvane {

namespace {

// The rule for commands that can be chosen in any state, such as Quit, About and Full screen. It
// takes both arguments only to fit the CommandRule signature.
bool Always(const MenuState&, const Command&) {
  return true;
}

// The settings buttons use this rule. Unlike NothingUnderWay, it ignores netWaiting, so settings
// can still be saved or loaded while a network match is on its way.
bool BetweenMatches(const MenuState& menus, const Command&) {
  return !menus.matchRunning;
}

// Nothing starts while a match runs or a network match is on its way.
bool NothingUnderWay(const MenuState& menus, const Command&) {
  // tourCard is not consulted here, so Play, Watch the last match and the Versus items stay
  // enabled while a tour's card shows.
  return !menus.matchRunning && !menus.netWaiting;
}

// A tour starts at an opponent already reached, when nothing else is under way.
bool TourReached(const MenuState& menus, const Command& command) {
  // Levels count from 1. With tourReached 3, the items for levels 1, 2 and 3 pass and level 4
  // onward fails. A value of 0 never passes.
  return NothingUnderWay(menus, command) && command.value >= 1 &&
         command.value <= menus.tourReached;
}

// This is the enabled rule of the tour card's two buttons, Play (PlayLevel) and End the tour.
bool TourCardShows(const MenuState& menus, const Command&) {
  return menus.tourCard;
}

// This is Pause's enabled rule. Pause stays disabled between matches, even while a network match
// is awaited.
bool MatchRuns(const MenuState& menus, const Command&) {
  return menus.matchRunning;
}

// A replay plays with the options it was recorded with.
bool OptionsOwn(const MenuState& menus, const Command&) {
  // The options are disabled only when a match runs and it is a replay. Between matches, and
  // during the player's own match, they can be chosen.
  return !(menus.matchRunning && menus.watching);
}

// A toggle's item is checked when its field reads 1, and its own value (0) is ignored. A choice's
// item is checked when the field reads exactly that item's value. The field holds one value, so at
// most one item of a choice's radio group is checked.
bool OptionChosen(const MenuState& menus, const Command& command) {
  const OptionField& field = FieldOf(command.option);
  const int value = field.read(menus.options);
  return field.kind == OptionKind::Toggle ? value == 1 : value == command.value;
}

// Rows sit in CommandId order so that InfoOf can index them directly. A "{}" in a row's texts is a
// template filled with the command's value. ChooseOption's row has empty texts because its items
// take theirs from the options table. PressStart has no caption or item, so it is reachable only
// by its name.
constexpr std::array<CommandInfo, 31> kCommands{{
    {CommandId::Play, "play", "&Play!", "", "playButton", CheckMark::None, CarriedOutBy::Core,
     NothingUnderWay, nullptr},
    {CommandId::SaveSettings, "saveSettings", "&Save settings", "", "saveButton", CheckMark::None,
     CarriedOutBy::Core, BetweenMatches, nullptr},
    {CommandId::LoadSettings, "loadSettings", "&Load settings", "", "loadButton", CheckMark::None,
     CarriedOutBy::Core, BetweenMatches, nullptr},
    {CommandId::DefaultSettings, "defaultSettings", "&Default settings", "", "defaultsButton",
     CheckMark::None, CarriedOutBy::Core, BetweenMatches, nullptr},
    {CommandId::PressStart, "start", "", "", "", CheckMark::None, CarriedOutBy::Core, Always,
     nullptr},
    {CommandId::Stop, "stop", "&Stop", "F4", "stopItem", CheckMark::None, CarriedOutBy::Core,
     [](const MenuState& menus, const Command&) {
       // Stop is the way out of three states: a running match, the wait for a network match, and a
       // tour's card. It is enabled when any one of them holds.
       return menus.matchRunning || menus.netWaiting || menus.tourCard;
     },
     nullptr},
    {CommandId::Pause, "pause", "&Pause", "F1", "pauseItem", CheckMark::Box, CarriedOutBy::Core,
     MatchRuns, [](const MenuState& menus, const Command&) { return menus.paused; }},
    {CommandId::Quit, "quit", "&Quit", "", "quitItem", CheckMark::None, CarriedOutBy::Core, Always,
     nullptr},
    {CommandId::ChooseOption, "", "", "", "", CheckMark::None, CarriedOutBy::Core, OptionsOwn,
     OptionChosen},
    {CommandId::RandomSong, "randomSong", "&Random song", "", "randomSongItem", CheckMark::None,
     CarriedOutBy::Core, Always, nullptr},
    {CommandId::About, "about", "&About...", "", "aboutItem", CheckMark::None, CarriedOutBy::Core,
     Always, nullptr},
    {CommandId::Manual, "manual", "View &manual", "", "manualItem", CheckMark::None,
     CarriedOutBy::Core, Always, nullptr},
    {CommandId::Mail, "mail", "&Email Brindle", "", "mailItem", CheckMark::None, CarriedOutBy::Core,
     Always, nullptr},
    {CommandId::HomePage, "homePage", "&Visit Brindle's HQ", "", "webItem", CheckMark::None,
     CarriedOutBy::Core, Always, nullptr},
    {CommandId::FullScreen, "fullScreen", "&Full screen", "F11", "fullScreenItem", CheckMark::Box,
     CarriedOutBy::FrontEnd, Always,
     [](const MenuState& menus, const Command&) { return menus.fullScreen; }},
    {CommandId::WholeFactorScale, "wholeFactor", "&Whole-number scaling (sharpest)", "",
     "wholeFactorItem", CheckMark::Radio, CarriedOutBy::FrontEnd, Always,
     [](const MenuState& menus, const Command&) { return !menus.fitted; }},
    {CommandId::FitScale, "fit", "Scale to fi&t", "", "fitItem", CheckMark::Radio,
     CarriedOutBy::FrontEnd, Always,
     [](const MenuState& menus, const Command&) { return menus.fitted; }},
    {CommandId::WatchLast, "watchLast", "&Watch the last match", "", "watchLastItem",
     CheckMark::None, CarriedOutBy::Core, NothingUnderWay, nullptr},
    {CommandId::OpenReplay, "openReplay", "&Open a replay...", "", "openReplayItem",
     CheckMark::None, CarriedOutBy::FrontEnd, NothingUnderWay, nullptr},
    {CommandId::OpenMatchLink, "openMatchLink", "Open a match &link...", "", "openMatchLinkItem",
     CheckMark::None, CarriedOutBy::FrontEnd, NothingUnderWay, nullptr},
    {CommandId::DownloadReplay, "downloadReplay", "&Download the replay", "", "downloadReplayItem",
     CheckMark::None, CarriedOutBy::FrontEnd, Always, nullptr},
    {CommandId::CopyMatchLink, "copyMatchLink", "&Copy a link to the last match", "",
     "copyMatchLinkItem", CheckMark::None, CarriedOutBy::FrontEnd, Always, nullptr},
    {CommandId::Records, "records", "&History and personal bests...", "", "recordsItem",
     CheckMark::None, CarriedOutBy::FrontEnd, Always, nullptr},
    {CommandId::ReplayPace, "pace.{}", "Replay at &{}x speed", "{}", "paceItem{}", CheckMark::Radio,
     CarriedOutBy::Core, [](const MenuState& menus, const Command&) { return menus.watching; },
     [](const MenuState& menus, const Command& command) {
       // The value is the pace factor. With replayPace 2, only "pace.2" carries the radio mark.
       // These items are enabled only while a replay is being watched.
       return menus.replayPace == command.value;
     }},
    {CommandId::WatchReplay, "watchReplay", "&Watch replay", "", "watchButton", CheckMark::None,
     CarriedOutBy::FrontEnd, NothingUnderWay, nullptr},
    {CommandId::VersusBeside, "versusBeside", "&Play against a person beside you", "",
     "versusBesideItem", CheckMark::None, CarriedOutBy::Core, NothingUnderWay, nullptr},
    {CommandId::HostNetwork, "host", "&Host a network match...", "", "hostItem", CheckMark::None,
     CarriedOutBy::FrontEnd, NothingUnderWay, nullptr},
    {CommandId::JoinNetwork, "join", "&Join...", "", "joinItem", CheckMark::None,
     CarriedOutBy::FrontEnd, NothingUnderWay, nullptr},
    // The caption names the opponent: "&3 Wren" (CaptionOf).
    {CommandId::TourStart, "tour.{}", "", "", "tourItem{}", CheckMark::None, CarriedOutBy::Core,
     TourReached, nullptr},
    {CommandId::PlayLevel, "playLevel", "&Play!", "", "tourPlayButton", CheckMark::None,
     CarriedOutBy::Core, TourCardShows, nullptr},
    {CommandId::EndTour, "endTour", "&End the tour", "", "tourEndButton", CheckMark::None,
     CarriedOutBy::Core, TourCardShows, nullptr},
}};

// This is evaluated at compile time. A row out of order fails it. So does a row left
// value-initialised after the array grows, because its id would be 0 (Play). Either way the
// static_assert below stops the build, which keeps InfoOf's indexing valid.
constexpr bool RowsFollowTheIds() {
  for (std::size_t i = 0; i < kCommands.size(); ++i) {
    if (static_cast<std::size_t>(kCommands[i].id) != i) return false;
  }
  return true;
}
static_assert(RowsFollowTheIds(), "each command's row sits at its id's place");

// The row's text with the command's value in place of "{}".
std::string WithValue(std::string_view text, int value) {
  std::string filled(text);
  if (const auto at = filled.find("{}"); at != std::string::npos) {
    filled.replace(at, 2, std::to_string(value));
  }
  return filled;
}

// The result is accepted only if every character is consumed as a base-10 int. "5" gives 5, "5x"
// fails the end check, "" fails, and a number beyond int's range fails with an error. A leading
// minus is accepted by from_chars, so "-3" parses and is left to the caller's range check.
std::optional<int> WholeNumber(std::string_view digits) {
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
    return std::nullopt;
  }
  return value;
}

bool IsOptionItem(const Command& command) {
  return command.id == CommandId::ChooseOption;
}

// A tour's item: its number as the access key (0 for the tenth) and the opponent's name.
std::string TourStartCaption(int level) {
  std::string caption = "&";
  // level % 10 turns level 10 into the access key "0", while levels 1 to 9 keep their own digit.
  caption += std::to_string(level % 10);
  caption += ' ';
  // When OpponentNumbered finds no opponent for the level, the caption ends after the key and the
  // space, as in "&3 ".
  if (const OpponentStyle* opponent = OpponentNumbered(level)) caption += opponent->name;
  return caption;
}

}  // namespace

// The index is trusted without a check. The static_assert above keeps row i at id i, and the array
// holds a row for each of the 31 ids.
const CommandInfo& InfoOf(CommandId id) {
  return kCommands[static_cast<std::size_t>(id)];
}

// An option's item is named after the option's field, a choice's with its value: "soundsOn",
// "speed.5".
std::string NameOf(const Command& command) {
  // Tour and pace commands fill their name template (TourStart with value 3 gives "tour.3"). Plain
  // commands return their name as it stands.
  if (!IsOptionItem(command)) return WithValue(InfoOf(command.id).name, command.value);
  const OptionField& field = FieldOf(command.option);
  std::string name(field.name);
  // A toggle has a single item, so its name is the field's name alone. A choice appends a dot and
  // the value.
  if (field.kind == OptionKind::Choice) {
    name += '.';
    name += std::to_string(command.value);
  }
  return name;
}

std::string CaptionOf(const Command& command) {
  // This case comes first because TourStart's row has an empty caption, and its caption is built
  // from the opponent's name instead.
  if (command.id == CommandId::TourStart) return TourStartCaption(command.value);
  if (!IsOptionItem(command)) return WithValue(InfoOf(command.id).caption, command.value);
  const OptionField& field = FieldOf(command.option);
  if (field.kind == OptionKind::Toggle) return std::string(field.menuText);
  return MenuItemText(field, command.value);
}

std::string ShortcutOf(const Command& command) {
  // Option items use ChooseOption's row, whose shortcut is empty, so they never get a key.
  // ReplayPace's "{}" shortcut becomes the factor itself, so the paces' keys are "1", "2" and "4".
  return WithValue(InfoOf(command.id).shortcut, command.value);
}

// The window names an option's items "soundsOnItem", "speedItem5".
std::string ObjectNameOf(const Command& command) {
  // Unlike NameOf, no dot separates a choice's value here.
  if (!IsOptionItem(command)) return WithValue(InfoOf(command.id).objectName, command.value);
  const OptionField& field = FieldOf(command.option);
  std::string name(field.name);
  name += "Item";
  if (field.kind == OptionKind::Choice) name += std::to_string(command.value);
  return name;
}

CheckMark CheckMarkOf(const Command& command) {
  if (!IsOptionItem(command)) return InfoOf(command.id).check;
  // ChooseOption's own row says None, so an option item's mark is derived from its field's kind
  // instead.
  return FieldOf(command.option).kind == OptionKind::Toggle ? CheckMark::Box : CheckMark::Radio;
}

// Names are tried in this order: option items, replay paces, tour levels, then plain rows. The
// templated rows can only be matched through their expansions.
std::optional<Command> CommandNamed(std::string_view name) {
  for (const OptionField& field : kOptionFields) {
    if (field.kind == OptionKind::Toggle) {
      if (name == field.name) return Command{CommandId::ChooseOption, field.id, 0};
      continue;
    }
    // The character right after the field's name must be '.'. A name that merely begins with a
    // field's name, such as "speedy", is therefore skipped rather than parsed. The size test keeps
    // that index in bounds.
    if (!name.starts_with(field.name) || name.size() <= field.name.size() ||
        name[field.name.size()] != '.') {
      continue;
    }
    const auto value = WholeNumber(name.substr(field.name.size() + 1));
    // Once a choice's prefix has matched, a malformed value or one outside [minimum, maximum] ends
    // the search at once. No later field is tried.
    if (!value || *value < field.minimum || *value > field.maximum) return std::nullopt;
    return Command{CommandId::ChooseOption, field.id, *value};
  }
  // Each candidate is compared with NameOf's output. "pace.2" yields factor 2, while "pace.3"
  // matches no factor and falls through to the later loops.
  for (const int factor : kReplayPaces) {
    const Command pace{CommandId::ReplayPace, OptionId::Speed, factor};
    if (name == NameOf(pace)) return pace;
  }
  for (int level = 1; level <= kOpponentCount; ++level) {
    const Command tour{CommandId::TourStart, OptionId::Speed, level};
    if (name == NameOf(tour)) return tour;
  }
  for (const CommandInfo& info : kCommands) {
    // Templated rows and ChooseOption's empty name are skipped, so neither the literal "pace.{}"
    // nor an empty name is ever matched as a plain command.
    if (!info.name.empty() && info.name.find("{}") == std::string_view::npos && name == info.name) {
      return Plain(info.id);
    }
  }
  return std::nullopt;
}

bool IsEnabled(const Command& command, const MenuState& menus) {
  // Every row in kCommands has an enabled rule, so it is called without a null check.
  return InfoOf(command.id).enabled(menus, command);
}

bool IsChecked(const Command& command, const MenuState& menus) {
  const CommandRule checked = InfoOf(command.id).checked;
  // A null checked rule means the item is never checked.
  return checked != nullptr && checked(menus, command);
}

// The output follows the table's order. ChooseOption expands into one item per toggle (value 0),
// plus one per value from minimum to maximum for each choice. Paces expand factor by factor and
// tours level by level, matching the names CommandNamed accepts.
std::vector<Command> AllCommands() {
  std::vector<Command> commands;
  for (const CommandInfo& info : kCommands) {
    if (info.id == CommandId::ChooseOption) {
      for (const OptionField& field : kOptionFields) {
        if (field.kind == OptionKind::Toggle) {
          commands.push_back({CommandId::ChooseOption, field.id, 0});
          continue;
        }
        for (int value = field.minimum; value <= field.maximum; ++value) {
          commands.push_back({CommandId::ChooseOption, field.id, value});
        }
      }
    } else if (info.id == CommandId::ReplayPace) {
      // The option slot is filled with OptionId::Speed, as Plain and CommandNamed do, so
      // operator== matches these commands against the ones CommandNamed builds.
      for (const int factor : kReplayPaces) commands.push_back({info.id, OptionId::Speed, factor});
    } else if (info.id == CommandId::TourStart) {
      for (int level = 1; level <= kOpponentCount; ++level) {
        commands.push_back({info.id, OptionId::Speed, level});
      }
    } else {
      commands.push_back(Plain(info.id));
    }
  }
  return commands;
}

}  // namespace korvane
