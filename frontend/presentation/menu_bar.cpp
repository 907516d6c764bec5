// The menu bar and its menus, in order.
#include "frontend/presentation/menu_bar.h"

#include "engine/opponents.h"

namespace korvane {

namespace {

// Only the command is set. The item's caption and window name come from the commands' table
// through that command, so the entry's own texts stay empty.
MenuEntry Item(CommandId id, FrontEnds shownBy = kBothFrontEnds) {
  MenuEntry entry;
  entry.command = Plain(id);
  entry.shownBy = shownBy;
  return entry;
}

// A separator has its own shownBy so it can vanish with the items it separates, as in Versus,
// where the page drops it along with the network items.
MenuEntry Separator(FrontEnds shownBy = kBothFrontEnds) {
  MenuEntry entry;
  entry.kind = MenuEntry::Kind::Separator;
  entry.shownBy = shownBy;
  return entry;
}

// The Options menu, from the options table: a submenu of values for a choice, an item for a
// toggle.
std::vector<MenuEntry> OptionEntries() {
  std::vector<MenuEntry> entries;
  for (const OptionField& field : kOptionFields) {
    if (field.kind == OptionKind::Toggle) {
      MenuEntry toggle;
      // A toggle's item gets value 0, the same command that AllCommands lists and CommandNamed
      // returns for it.
      toggle.command = {CommandId::ChooseOption, field.id, 0};
      entries.push_back(toggle);
      continue;
    }
    MenuEntry submenu;
    // Each choice becomes a submenu whose window name is the field's name plus "Menu". It holds
    // one item per value, from minimum to maximum inclusive.
    submenu.kind = MenuEntry::Kind::Submenu;
    submenu.caption = field.menuText;
    submenu.objectName = std::string(field.name) + "Menu";
    for (int value = field.minimum; value <= field.maximum; ++value) {
      MenuEntry choice;
      choice.command = {CommandId::ChooseOption, field.id, value};
      submenu.entries.push_back(choice);
    }
    entries.push_back(submenu);
  }
  return entries;
}

// This makes one radio item per factor, in kReplayPaces order: 1, 2, then 4.
std::vector<MenuEntry> PaceEntries() {
  std::vector<MenuEntry> entries;
  for (const int factor : kReplayPaces) {
    MenuEntry pace;
    pace.command = {CommandId::ReplayPace, OptionId::Speed, factor};
    entries.push_back(pace);
  }
  return entries;
}

// This makes one item per level from 1 to kOpponentCount. TourReached later decides which of them
// are enabled.
std::vector<MenuEntry> TourEntries() {
  std::vector<MenuEntry> entries;
  for (int level = 1; level <= kOpponentCount; ++level) {
    MenuEntry start;
    start.command = {CommandId::TourStart, OptionId::Speed, level};
    entries.push_back(start);
  }
  return entries;
}

// The fold expression appends each later list, in order, to the copy of the first list taken by
// value.
template <typename... Lists>
std::vector<MenuEntry> Joined(std::vector<MenuEntry> first, const Lists&... rest) {
  (first.insert(first.end(), rest.begin(), rest.end()), ...);
  return first;
}

// The name, caption and window name come from the command's row. The menu has no entries, and its
// command is set, so choosing it on the bar gives the command itself.
Menu BarCommand(CommandId id) {
  const Command command = Plain(id);
  return {NameOf(command), CaptionOf(command), ObjectNameOf(command), {}, command, kBothFrontEnds};
}

std::vector<Menu> MakeMenuBar() {
  return {
      {"game",
       "&Game",
       "gameMenu",
       {Item(CommandId::Stop), Item(CommandId::Pause), Separator(kPageOnly), Item(CommandId::Quit)},
       {},
       kBothFrontEnds},
      {"options", "&Options", "optionsMenu", OptionEntries(), {}, kBothFrontEnds},
      BarCommand(CommandId::RandomSong),
      {"help",
       "&Help",
       "helpMenu",
       {Item(CommandId::About), Item(CommandId::Manual), Item(CommandId::Mail),
        Item(CommandId::HomePage)},
       {},
       kBothFrontEnds},
      {"view",
       "&View",
       "viewMenu",
       {Item(CommandId::FullScreen), Separator(), Item(CommandId::WholeFactorScale),
        Item(CommandId::FitScale)},
       {},
       kBothFrontEnds},
      {"records",
       "Re&cords",
       "recordsMenu",
       Joined(
           {Item(CommandId::WatchLast), Item(CommandId::OpenReplay),
            Item(CommandId::OpenMatchLink, kWindowOnly), Item(CommandId::DownloadReplay, kPageOnly),
            Item(CommandId::CopyMatchLink, kPageOnly), Item(CommandId::Records), Separator()},
           PaceEntries()),
       {},
       kBothFrontEnds},
      {"versus",
       "V&ersus",
       "versusMenu",
       // Network matches need UDP, which a page does not have.
       {Item(CommandId::VersusBeside), Separator(kWindowOnly),
        Item(CommandId::HostNetwork, kWindowOnly), Item(CommandId::JoinNetwork, kWindowOnly)},
       {},
       kBothFrontEnds},
      {"tour", "&Tour", "tourMenu", TourEntries(), {}, kBothFrontEnds},
  };
}

}  // namespace

// The bar is built once, on the first call. The returned reference stays valid for the rest of the
// program.
const std::vector<Menu>& TheMenuBar() {
  static const std::vector<Menu> bar = MakeMenuBar();
  return bar;
}

}  // namespace korvane
