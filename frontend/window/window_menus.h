// The window's menu bar, built from the game's menus (frontend/presentation/menu_bar.h): every
// menu, item, caption, shortcut and check mark as the model gives them, each item's state as its
// command's rules give it. Choosing an item says which command was chosen; what it does is the
// game's, or the window's for the commands the window carries out itself.
#pragma once

#include <QObject>
#include <functional>
#include <utility>
#include <vector>

#include "frontend/presentation/commands.h"
#include "frontend/presentation/menu_bar.h"

class QAction;
class QMenu;
class QMenuBar;

namespace korvane {

class WindowMenus final : public QObject {
 public:
  // Fills `bar`, whose window owns the menus; `choose` hears each command chosen.
  WindowMenus(QMenuBar& bar, std::function<void(const Command&)> choose);

  // Every item's enabled state and check mark, by its command's rules; a menu whose every item
  // follows one rule that forbids them now is disabled as a whole.
  void Show(const MenuState& menus);

 private:
  void AddEntries(QMenu& menu, const std::vector<MenuEntry>& entries);
  QAction* AddItem(QMenu& menu, const Command& command);

  std::function<void(const Command&)> choose_;
  struct Shown {
    Command command;
    QAction* action;
  };
  std::vector<Shown> items_;
  // Menus disabled as a whole while the rule of all their items forbids them.
  std::vector<std::pair<QMenu*, Command>> ruledMenus_;
};

}  // namespace korvane
