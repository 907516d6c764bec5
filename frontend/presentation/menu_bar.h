// The menu bar, left to right, and each menu's entries top to bottom: what both front ends show,
// each entry a command of the commands' table (or a submenu, or a separator). A front end builds
// its menus from this and takes every entry's state from the game core; adding an item is a line
// here and a row in the commands' table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontend/presentation/commands.h"

namespace korvane {

// Which front ends show an entry.
enum class FrontEnd : uint8_t { Window = 1, Page = 2 };

struct FrontEnds {
  bool window = true;
  bool page = true;

  bool Has(FrontEnd front) const { return front == FrontEnd::Window ? window : page; }
};

inline constexpr FrontEnds kBothFrontEnds{true, true};
inline constexpr FrontEnds kWindowOnly{true, false};
inline constexpr FrontEnds kPageOnly{false, true};

struct MenuEntry {
  enum class Kind : uint8_t { Item, Submenu, Separator };
  Kind kind = Kind::Item;
  Command command;                 // an item's
  std::string caption;             // a submenu's, with its access key: "S&peed"
  std::string objectName;          // a submenu's window name: "speedMenu"
  std::vector<MenuEntry> entries;  // a submenu's
  FrontEnds shownBy = kBothFrontEnds;
};

// A menu of the bar, or a command on the bar itself ("&Random song"), which opens nothing.
struct Menu {
  std::string name;        // "game"
  std::string caption;     // "&Game"
  std::string objectName;  // "gameMenu"
  std::vector<MenuEntry> entries;
  std::optional<Command> command;
  FrontEnds shownBy = kBothFrontEnds;
};

const std::vector<Menu>& TheMenuBar();

}  // namespace korvane
