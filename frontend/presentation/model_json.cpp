// What the page shows, as JSON.
#include "frontend/presentation/model_json.h"

#include <cctype>
#include <map>
#include <nlohmann/json.hpp>
#include <string_view>

#include "frontend/options/option_table.h"
#include "frontend/presentation/commands.h"
#include "frontend/presentation/key_map.h"
#include "frontend/presentation/menu_bar.h"
#include "frontend/presentation/texts.h"
#include "frontend/replay/game_version.h"

namespace korvane {

namespace {

using nlohmann::json;

// None breaks out to the return after the switch, so any value the switch does not name also gives
// "none".
const char* CheckMarkName(CheckMark check) {
  switch (check) {
    case CheckMark::Box:
      return "box";
    case CheckMark::Radio:
      return "radio";
    case CheckMark::None:
      break;
  }
  return "none";
}

// Entries the page does not show are skipped at every depth. An item is written by its name alone,
// and the page takes its texts from "commands". A submenu recurses, and its window name is not
// written.
json Entries(const std::vector<MenuEntry>& entries) {
  json list = json::array();
  for (const MenuEntry& entry : entries) {
    if (!entry.shownBy.Has(FrontEnd::Page)) continue;
    switch (entry.kind) {
      case MenuEntry::Kind::Item:
        list.push_back({{"command", NameOf(entry.command)}});
        break;
      case MenuEntry::Kind::Separator:
        list.push_back({{"separator", true}});
        break;
      case MenuEntry::Kind::Submenu:
        list.push_back({{"caption", entry.caption}, {"entries", Entries(entry.entries)}});
        break;
    }
  }
  return list;
}

json Menus() {
  json menus = json::array();
  for (const Menu& menu : TheMenuBar()) {
    if (!menu.shownBy.Has(FrontEnd::Page)) continue;
    json shown{{"name", menu.name}, {"caption", menu.caption}, {"entries", Entries(menu.entries)}};
    // Only a command on the bar itself has this key. Its entries stay an empty array.
    if (menu.command) shown["command"] = NameOf(*menu.command);
    menus.push_back(std::move(shown));
  }
  return menus;
}

json Commands() {
  json commands = json::object();
  for (const Command& command : AllCommands()) {
    const bool frontEnds = InfoOf(command.id).by == CarriedOutBy::FrontEnd;
    // These are the state-free parts of each command, keyed by the same name that
    // CommandStatesJson and the key list use.
    commands[NameOf(command)] = {{"caption", CaptionOf(command)},
                                 {"shortcut", ShortcutOf(command)},
                                 {"check", CheckMarkName(CheckMarkOf(command))},
                                 {"by", frontEnds ? "frontEnd" : "core"}};
  }
  return commands;
}

json Limit(PanelSettingId id) {
  const PanelSettingField& field = FieldOf(id);
  return {{"min", field.minimum},
          {"max", field.maximum},
          {"largeStep", field.largeStep},
          {"value", field.read(kDefaultPanelSettings)}};
}

json Panel() {
  const PanelSettingField& steps = FieldOf(PanelSettingId::ProgressiveStep);
  json captions = json::array();
  for (int step = steps.minimum; step <= steps.maximum; ++step) {
    captions.push_back(
        {{"value", step}, {"caption", kScoringStepCaptions[static_cast<std::size_t>(step)]}});
  }
  return {{"scoreGame", kDefaultPanelSettings.scoreGame},
          {"steps", std::move(captions)},
          {"step", steps.read(kDefaultPanelSettings)},
          {"limits",
           {{"scoreLimit", Limit(PanelSettingId::ScoreLimit)},
            {"loopLimit", Limit(PanelSettingId::LoopLimit)}}}};
}

// How the page's script knows a key: a letter or a digit by what it types ({"key": "a"}), any
// other key by its place ({"code": "ArrowLeft"}), as the browser names them.
json BrowserKey(std::string_view key) {
  if (key.size() == 1) {
    // A single character is lowercased: "A" gives {"key": "a"}, and "9" stays "9".
    const auto letter = static_cast<char>(std::tolower(static_cast<unsigned char>(key.front())));
    return {{"key", std::string(1, letter)}};
  }
  static const std::map<std::string_view, std::string_view> kCodes{
      {"Left", "ArrowLeft"}, {"Right", "ArrowRight"}, {"Up", "ArrowUp"},
      {"Down", "ArrowDown"}, {"Return", "Enter"},     {"Enter", "NumpadEnter"}};
  const auto code = kCodes.find(key);
  // Names not in the table pass through unchanged, so "Space" and "F4" are sent as they are.
  return {{"code", code != kCodes.end() ? code->second : key}};
}

// Each key of play's bit by the name of its action, for the page's controls that hold one.
json PlayKeyBits() {
  static constexpr std::pair<const char*, PlayKey> kActions[]{
      {"left", PlayKey::Left},   {"right", PlayKey::Right}, {"up", PlayKey::Up},
      {"down", PlayKey::Down},   {"boost", PlayKey::Boost}, {"narrow", PlayKey::Narrow},
      {"widen", PlayKey::Widen}, {"smash", PlayKey::Smash}};
  json bits = json::object();
  // The bit values come from KeyBit, the same source Keys uses for each key of play.
  for (const auto& [name, key] : kActions) bits[name] = KeyBit(key);
  return bits;
}

json Keys() {
  json play = json::array();
  for (const PlayKeyBinding& binding : kPlayKeys) {
    json shown = BrowserKey(binding.key);
    shown["bit"] = KeyBit(binding.play);
    // Each key of play carries its action's bit and which player presses it: 1, or 2 for the
    // person beside the player.
    shown["player"] = binding.player;
    play.push_back(std::move(shown));
  }
  json commands = json::array();
  for (const auto& [key, command] : CommandKeys()) {
    json shown = BrowserKey(key);
    shown["command"] = NameOf(command);
    commands.push_back(std::move(shown));
  }
  return {{"play", std::move(play)}, {"commands", std::move(commands)}, {"bits", PlayKeyBits()}};
}

template <std::size_t n>
json Columns(const std::array<TextId, n>& columns) {
  json list = json::array();
  // Each column is written as its text, in the array's order.
  for (const TextId column : columns) list.push_back(TextOf(column));
  return list;
}

}  // namespace

std::string PageModelJson() {
  json texts = json::object();
  for (const TextRow& row : kTexts) texts[std::string(row.name)] = row.text;
  // Nothing here depends on MenuState. The page learns the items' states from CommandStatesJson,
  // whose keys are the same command names.
  const json model{
      {"title", GameTitle()},
      {"version", kGameVersion},
      {"texts", std::move(texts)},
      {"columns", {{"bests", Columns(kBestsColumns)}, {"recent", Columns(kRecentColumns)}}},
      {"commands", Commands()},
      {"menus", Menus()},
      {"panel", Panel()},
      {"keys", Keys()}};
  return model.dump();
}

std::string CommandStatesJson(const MenuState& menus) {
  json states = json::object();
  // This walks the same AllCommands list as Commands(), so every command the page was told of gets
  // an enabled flag and a checked flag.
  for (const Command& command : AllCommands()) {
    states[NameOf(command)] = {{"enabled", IsEnabled(command, menus)},
                               {"checked", IsChecked(command, menus)}};
  }
  return states.dump();
}

}  // namespace korvane
