// The page's copy of the model: JSON that reads back to the model's own texts, captions and
// limits, whose menus name only commands it describes, and whose states are the rules' verdicts.
#include "frontend/presentation/model_json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "frontend/options/option_table.h"
#include "frontend/presentation/commands.h"
#include "frontend/presentation/key_map.h"
#include "frontend/presentation/texts.h"

namespace korvane {
namespace {

using nlohmann::json;

// Every command a list of entries names, submenus included.
void CollectCommands(const json& entries, std::vector<std::string>& named) {
  for (const json& entry : entries) {
    if (entry.contains("command")) named.push_back(entry["command"]);
    if (entry.contains("entries")) CollectCommands(entry["entries"], named);
  }
}

TEST(PageModelJson, ReadsBackToTheModelsTextsCaptionsAndLimits) {
  const json model = json::parse(PageModelJson());
  EXPECT_EQ(model["title"], GameTitle());
  for (const TextRow& row : kTexts) {
    EXPECT_EQ(model["texts"][std::string(row.name)], std::string(row.text)) << row.name;
  }
  // The music warning holds quotes: escaped, it reads back whole.
  EXPECT_EQ(model["texts"]["musicWarning"].get<std::string>().back(), '"');
  for (const Command& command : AllCommands()) {
    const json& shown = model["commands"][NameOf(command)];
    EXPECT_EQ(shown["caption"], CaptionOf(command));
    EXPECT_EQ(shown["shortcut"], ShortcutOf(command));
  }
  const json& loops = model["panel"]["limits"]["loopLimit"];
  const PanelSettingField& loopLimit = FieldOf(PanelSettingId::LoopLimit);
  EXPECT_EQ(loops["min"], loopLimit.minimum);
  EXPECT_EQ(loops["max"], loopLimit.maximum);
  EXPECT_EQ(loops["value"], kDefaultPanelSettings.loopLimit);
  EXPECT_EQ(model["panel"]["steps"].size(), kScoringStepCaptions.size());
}

// Keys of place by the browser's code, letters and digits by what they type, each with its bit of
// the held keys or its command.
TEST(PageModelJson, KeysAreNamedAsTheBrowserNamesThem) {
  const json keys = json::parse(PageModelJson())["keys"];
  const auto find = [](const json& list, const char* field, const char* value) {
    for (const json& key : list) {
      if (key.value(field, "") == value) return key;
    }
    return json();
  };
  EXPECT_EQ(find(keys["play"], "code", "ArrowLeft")["bit"], KeyBit(PlayKey::Left));
  EXPECT_EQ(find(keys["play"], "code", "Space")["bit"], KeyBit(PlayKey::Smash));
  EXPECT_EQ(find(keys["play"], "key", "a")["bit"], KeyBit(PlayKey::Boost));
  EXPECT_EQ(find(keys["play"], "key", "9")["player"], 2);
  EXPECT_EQ(keys["bits"]["left"], KeyBit(PlayKey::Left));
  EXPECT_EQ(keys["bits"]["narrow"], KeyBit(PlayKey::Narrow));
  EXPECT_EQ(keys["bits"]["smash"], KeyBit(PlayKey::Smash));
  EXPECT_EQ(find(keys["commands"], "code", "Enter")["command"], "play");
  EXPECT_EQ(find(keys["commands"], "code", "NumpadEnter")["command"], "play");
  EXPECT_EQ(find(keys["commands"], "code", "F11")["command"], "fullScreen");
  EXPECT_EQ(find(keys["commands"], "key", "4")["command"], "pace.4");
  EXPECT_EQ(keys["play"].size(), kPlayKeys.size());
}

TEST(PageModelJson, MenusNameOnlyCommandsItDescribesAndNoneTheWindowAloneShows) {
  const json model = json::parse(PageModelJson());
  std::vector<std::string> named;
  for (const json& menu : model["menus"]) {
    if (menu.contains("command")) named.push_back(menu["command"]);
    CollectCommands(menu["entries"], named);
  }
  EXPECT_FALSE(named.empty());
  for (const std::string& name : named) {
    EXPECT_TRUE(model["commands"].contains(name)) << name;
    // Network matches and the desktop's dialog for a link are the window's alone.
    for (const char* windowOnly : {"host", "join", "openMatchLink"}) EXPECT_NE(name, windowOnly);
  }
  // The page plays two people beside each other and copies a match's link.
  for (const char* pageToo : {"versusBeside", "copyMatchLink"}) {
    EXPECT_NE(std::find(named.begin(), named.end(), pageToo), named.end()) << pageToo;
  }
}

TEST(CommandStatesJson, GivesEveryCommandItsRulesVerdict) {
  MenuState menus;
  menus.matchRunning = true;
  menus.watching = true;
  menus.replayPace = 2;
  const json states = json::parse(CommandStatesJson(menus));
  EXPECT_EQ(states.size(), AllCommands().size());
  for (const Command& command : AllCommands()) {
    const json& state = states[NameOf(command)];
    EXPECT_EQ(state["enabled"], IsEnabled(command, menus)) << NameOf(command);
    EXPECT_EQ(state["checked"], IsChecked(command, menus)) << NameOf(command);
  }
  EXPECT_EQ(states["pace.2"]["checked"], true);
  EXPECT_EQ(states["play"]["enabled"], false);
}

}  // namespace
}  // namespace korvane
