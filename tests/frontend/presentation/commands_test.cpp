// The commands: each has one name that brings it back and one window name, a name no command has
// brings nothing, and each rule enables and checks its items in the states a player meets.
#include "frontend/presentation/commands.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/opponents.h"

namespace korvane {
namespace {

// Every command's name must map back to the same command, and no two may share a name. Window
// names are checked for repeats only when not empty, so several commands may have none.
TEST(Commands, EachNameBringsItsCommandBackAndNoTwoShareANameOrAWindowName) {
  std::set<std::string> names, objectNames;
  for (const Command& command : AllCommands()) {
    const std::string name = NameOf(command);
    EXPECT_EQ(CommandNamed(name), command) << name;
    EXPECT_TRUE(names.insert(name).second) << name;
    const std::string objectName = ObjectNameOf(command);
    if (!objectName.empty()) {
      EXPECT_TRUE(objectNames.insert(objectName).second) << objectName;
    }
  }
}

// What the page may send that no menu offers: unknown names, values out of range, stray text.
TEST(Commands, NamesNoCommandHasBringNothing) {
  // The list covers values outside the speed range, leading or trailing junk, signs, a repeated or
  // missing suffix, names of box items given a value, and a number too long for an int. None may
  // yield a command.
  for (const char* name : {"", "Stop", "stop ", "speed", "speed.", "speed.0", "speed.10",
                           "speed.5x", "speed.-1", "speed.+5", "musicVolume.9", "soundsOn.1",
                           "pace.3", "pace.", "pace.{}", "pace.01x", "speed.99999999999"}) {
    EXPECT_EQ(CommandNamed(name), std::nullopt) << name;
  }
  // Tours are numbered from 1 to the opponent count, so 0 and 11 fall outside it. A missing,
  // braced or suffixed number is rejected as well.
  for (const char* name : {"tour.0", "tour.11", "tour.", "tour.{}", "tour.1x"}) {
    EXPECT_EQ(CommandNamed(name), std::nullopt) << name;
  }
}

TEST(Commands, OptionItemsAndPacesTakeTheirTextsFromTheirTables) {
  // A chosen option carries its option and its value. Speed 5 is shown as the default.
  const Command speed5{CommandId::ChooseOption, OptionId::Speed, 5};
  EXPECT_EQ(NameOf(speed5), "speed.5");
  EXPECT_EQ(CaptionOf(speed5), "&5 (Default)");
  EXPECT_EQ(ObjectNameOf(speed5), "speedItem5");
  EXPECT_EQ(CheckMarkOf(speed5), CheckMark::Radio);
  // A box option's name, caption and window name carry no value, unlike speed's radio items.
  const Command sounds{CommandId::ChooseOption, OptionId::Sounds, 0};
  EXPECT_EQ(NameOf(sounds), "soundsOn");
  EXPECT_EQ(CaptionOf(sounds), "&Sounds");
  EXPECT_EQ(ObjectNameOf(sounds), "soundsOnItem");
  EXPECT_EQ(CheckMarkOf(sounds), CheckMark::Box);
  const Command pace4{CommandId::ReplayPace, OptionId::Speed, 4};
  EXPECT_EQ(NameOf(pace4), "pace.4");
  EXPECT_EQ(CaptionOf(pace4), "Replay at &4x speed");
  // A pace's shortcut is its bare digit.
  EXPECT_EQ(ShortcutOf(pace4), "4");
  EXPECT_EQ(ObjectNameOf(pace4), "paceItem4");
}

// A tour's items name their opponents, with the number as the access key (0 for the tenth).
TEST(Commands, TourItemsNameTheirOpponents) {
  const Command first{CommandId::TourStart, OptionId::Speed, 1};
  EXPECT_EQ(NameOf(first), "tour.1");
  EXPECT_EQ(CaptionOf(first), "&1 " + std::string(OpponentNumbered(1)->name));
  EXPECT_EQ(ObjectNameOf(first), "tourItem1");
  // The last opponent's access key is 0, since the caption holds a single digit.
  const Command last{CommandId::TourStart, OptionId::Speed, kOpponentCount};
  EXPECT_EQ(CaptionOf(last), "&0 " + std::string(OpponentNumbered(kOpponentCount)->name));
}

// A tour starts at any opponent reached, and only when nothing else is under way.
TEST(Commands, ATourStartsOnlyAtAnOpponentReached) {
  MenuState menus;
  // Levels 1 to 4 are reached, so only those start a tour.
  menus.tourReached = 4;
  for (int level = 1; level <= kOpponentCount; ++level) {
    EXPECT_EQ(IsEnabled({CommandId::TourStart, OptionId::Speed, level}, menus), level <= 4)
        << level;
  }
  // A running match blocks any tour, even level 1.
  menus.matchRunning = true;
  EXPECT_FALSE(IsEnabled({CommandId::TourStart, OptionId::Speed, 1}, menus));
}

// The states a player meets, each with the commands it allows; every other command of the list is
// forbidden in it.
MenuState Between() {
  // No flag set: between matches.
  return {};
}
MenuState Playing() {
  MenuState menus;
  menus.matchRunning = true;
  return menus;
}
MenuState Watching() {
  MenuState menus = Playing();
  menus.watching = true;
  return menus;
}
MenuState NetWaiting() {
  MenuState menus;
  menus.netWaiting = true;
  return menus;
}
MenuState TourCard() {
  MenuState menus;
  menus.tourCard = true;
  return menus;
}

TEST(Commands, EachRuleAllowsItsCommandInTheStatesItNames) {
  using enum CommandId;
  const Command speed{ChooseOption, OptionId::Speed, 3};
  const Command pace{ReplayPace, OptionId::Speed, 2};
  const Command tour{TourStart, OptionId::Speed, 1};
  struct Case {
    const char* state;
    MenuState menus;
    std::set<CommandId> allowed;
  };
  // Commands every state allows.
  const std::set<CommandId> always{
      PressStart,       Quit,     RandomSong,     About,         Manual, Mail, HomePage, FullScreen,
      WholeFactorScale, FitScale, DownloadReplay, CopyMatchLink, Records};
  // Takes the state's own commands and adds the ones always allowed.
  const auto with = [&](std::set<CommandId> more) {
    more.insert(always.begin(), always.end());
    return more;
  };
  const Case cases[] = {
      {"between matches", Between(),
       with({Play, SaveSettings, LoadSettings, DefaultSettings, ChooseOption, WatchLast, OpenReplay,
             OpenMatchLink, WatchReplay, VersusBeside, HostNetwork, JoinNetwork, TourStart})},
      {"a tour's card shows", TourCard(),
       with({Play, SaveSettings, LoadSettings, DefaultSettings, ChooseOption, WatchLast, OpenReplay,
             OpenMatchLink, WatchReplay, VersusBeside, HostNetwork, JoinNetwork, TourStart, Stop,
             PlayLevel, EndTour})},
      {"playing", Playing(), with({Stop, Pause, ChooseOption})},
      {"watching a replay", Watching(), with({Stop, Pause, ReplayPace})},
      {"waiting for a network match", NetWaiting(),
       with({Stop, SaveSettings, LoadSettings, DefaultSettings, ChooseOption})},
  };
  for (const Case& test : cases) {
    for (const Command& command : AllCommands()) {
      // Of each numbered family only one item is checked: speed 3, pace 2 and tour 1.
      if (command.id == ChooseOption && command != speed) continue;
      if (command.id == ReplayPace && command != pace) continue;
      if (command.id == TourStart && command != tour) continue;
      EXPECT_EQ(IsEnabled(command, test.menus), test.allowed.contains(command.id))
          << test.state << ": " << NameOf(command);
    }
  }
}

TEST(Commands, CheckMarksShowTheStateTheyStandFor) {
  // A paused replay at pace 4, speed 7, sounds off, the hard computer on, and a fitted scale.
  MenuState menus = Watching();
  menus.paused = true;
  menus.replayPace = 4;
  menus.options.speed = 7;
  menus.options.soundsOn = 0;
  menus.options.hardCpu = 1;
  menus.fitted = true;
  struct Case {
    Command command;
    bool checked;
  };
  // A box item is checked by its option's setting, not by the value it carries. So HardCpu with
  // value 0 is checked, and Sounds is not.
  const Case cases[] = {
      {Plain(CommandId::Pause), true},
      {{CommandId::ReplayPace, OptionId::Speed, 4}, true},
      {{CommandId::ReplayPace, OptionId::Speed, 1}, false},
      {{CommandId::ChooseOption, OptionId::Speed, 7}, true},
      {{CommandId::ChooseOption, OptionId::Speed, 5}, false},
      {{CommandId::ChooseOption, OptionId::Sounds, 0}, false},
      {{CommandId::ChooseOption, OptionId::HardCpu, 0}, true},
      {Plain(CommandId::FitScale), true},
      {Plain(CommandId::WholeFactorScale), false},
      {Plain(CommandId::FullScreen), false},
      {Plain(CommandId::Stop), false},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(IsChecked(test.command, menus), test.checked) << NameOf(test.command);
  }
}

}  // namespace
}  // namespace korvane
