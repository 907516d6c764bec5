// The menu bar: each front end's menus in their order, every entry a command that appears once,
// every caption with one access key that no neighbour shares, and no shortcut given twice.
#include "frontend/presentation/menu_bar.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace korvane {
namespace {

// The letter after the caption's ampersand, lower case; empty when there is none or more than one.
std::string AccessKey(const std::string& caption) {
  const auto at = caption.find('&');
  if (at == std::string::npos || at + 1 >= caption.size()) return "";
  if (caption.find('&', at + 1) != std::string::npos) return "";
  return std::string(1,
                     static_cast<char>(std::tolower(static_cast<unsigned char>(caption[at + 1]))));
}

std::vector<std::string> Captions(FrontEnd front) {
  std::vector<std::string> captions;
  for (const Menu& menu : TheMenuBar()) {
    if (menu.shownBy.Has(front)) captions.push_back(menu.caption);
  }
  return captions;
}

TEST(MenuBar, EachFrontEndShowsItsMenusInTheGamesOrder) {
  EXPECT_EQ(Captions(FrontEnd::Window),
            (std::vector<std::string>{"&Game", "&Options", "&Random song", "&Help", "&View",
                                      "Re&cords", "V&ersus", "&Tour"}));
  EXPECT_EQ(Captions(FrontEnd::Page),
            (std::vector<std::string>{"&Game", "&Options", "&Random song", "&Help", "&View",
                                      "Re&cords", "V&ersus", "&Tour"}));
}

// Checks one list of entries, and its submenus, for one front end: each caption has an access
// key no other entry of the list has; each command is given once in the whole bar.
void CheckEntries(const std::vector<MenuEntry>& entries, FrontEnd front, const std::string& where,
                  std::set<std::string>& commands) {
  std::set<std::string> keys;
  bool lastWasSeparator = true;
  for (const MenuEntry& entry : entries) {
    if (!entry.shownBy.Has(front)) continue;
    if (entry.kind == MenuEntry::Kind::Separator) {
      EXPECT_FALSE(lastWasSeparator) << where << ": a separator with nothing above it";
      lastWasSeparator = true;
      continue;
    }
    lastWasSeparator = false;
    const std::string caption =
        entry.kind == MenuEntry::Kind::Item ? CaptionOf(entry.command) : entry.caption;
    const std::string key = AccessKey(caption);
    EXPECT_FALSE(key.empty()) << where << ": " << caption;
    EXPECT_TRUE(keys.insert(key).second) << where << ": access key of " << caption << " taken";
    if (entry.kind == MenuEntry::Kind::Submenu) {
      EXPECT_FALSE(entry.entries.empty()) << caption;
      CheckEntries(entry.entries, front, where + "/" + caption, commands);
    } else {
      EXPECT_TRUE(commands.insert(NameOf(entry.command)).second) << NameOf(entry.command);
    }
  }
  EXPECT_FALSE(lastWasSeparator && !entries.empty()) << where << ": ends in a separator";
}

TEST(MenuBar, EveryCaptionHasAnAccessKeyOfItsOwnAndEveryCommandIsOfferedOnce) {
  for (const FrontEnd front : {FrontEnd::Window, FrontEnd::Page}) {
    std::set<std::string> barKeys, commands;
    for (const Menu& menu : TheMenuBar()) {
      if (!menu.shownBy.Has(front)) continue;
      EXPECT_TRUE(barKeys.insert(AccessKey(menu.caption)).second) << menu.caption;
      if (menu.command) {
        EXPECT_TRUE(menu.entries.empty()) << menu.caption;
        EXPECT_EQ(menu.caption, CaptionOf(*menu.command));
        EXPECT_TRUE(commands.insert(NameOf(*menu.command)).second);
        continue;
      }
      CheckEntries(menu.entries, front, menu.caption, commands);
    }
  }
}

TEST(MenuBar, NoTwoCommandsShareAShortcut) {
  std::map<std::string, std::string> taken;
  for (const Command& command : AllCommands()) {
    const std::string shortcut = ShortcutOf(command);
    if (shortcut.empty()) continue;
    const auto [at, added] = taken.emplace(shortcut, NameOf(command));
    EXPECT_TRUE(added) << shortcut << ": " << at->second << " and " << NameOf(command);
  }
}

}  // namespace
}  // namespace korvane
