// The window's menu bar, built from the game's menus.
#include "frontend/window/window_menus.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace korvane {

namespace {

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

// The one command every item of the entries gives, if they all give the same: its first item's,
// which is enabled whenever any of them is (the Tour menu's first opponent is always reached).
std::optional<Command> SharedCommand(const std::vector<MenuEntry>& entries) {
  std::optional<Command> shared;
  for (const MenuEntry& entry : entries) {
    std::optional<Command> given;
    if (entry.kind == MenuEntry::Kind::Item) given = entry.command;
    if (entry.kind == MenuEntry::Kind::Submenu) given = SharedCommand(entry.entries);
    if (entry.kind == MenuEntry::Kind::Separator) continue;
    if (!given || (shared && shared->id != given->id)) return std::nullopt;
    if (!shared) shared = given;
  }
  return shared;
}

}  // namespace

WindowMenus::WindowMenus(QMenuBar& bar, std::function<void(const Command&)> choose)
    : QObject(&bar), choose_(std::move(choose)) {
  for (const Menu& menu : TheMenuBar()) {
    if (!menu.shownBy.Has(FrontEnd::Window)) continue;
    if (menu.command) {
      QAction* item = bar.addAction(Text(menu.caption));
      item->setObjectName(Text(menu.objectName));
      const Command command = *menu.command;
      connect(item, &QAction::triggered, this, [this, command] { choose_(command); });
      items_.push_back({command, item});
      continue;
    }
    auto* shown = new QMenu(Text(menu.caption), bar.parentWidget());
    shown->setObjectName(Text(menu.objectName));
    bar.addMenu(shown);
    AddEntries(*shown, menu.entries);
    if (const auto shared = SharedCommand(menu.entries)) ruledMenus_.emplace_back(shown, *shared);
  }
}

// The radio items of one menu (but the options' values) check one another out.
void WindowMenus::AddEntries(QMenu& menu, const std::vector<MenuEntry>& entries) {
  QActionGroup* radios = nullptr;
  for (const MenuEntry& entry : entries) {
    if (!entry.shownBy.Has(FrontEnd::Window)) continue;
    switch (entry.kind) {
      case MenuEntry::Kind::Separator:
        menu.addSeparator();
        break;
      case MenuEntry::Kind::Submenu: {
        QMenu* submenu = menu.addMenu(Text(entry.caption));
        submenu->setObjectName(Text(entry.objectName));
        AddEntries(*submenu, entry.entries);
        break;
      }
      case MenuEntry::Kind::Item: {
        QAction* item = AddItem(menu, entry.command);
        // The options' values keep the plain check marks the game's menus always had.
        const bool grouped = CheckMarkOf(entry.command) == CheckMark::Radio &&
                             entry.command.id != CommandId::ChooseOption;
        if (!grouped) break;
        if (radios == nullptr) radios = new QActionGroup(&menu);
        radios->addAction(item);
        break;
      }
    }
  }
}

// The game shows the check marks again after every command, whatever the click did to this one.
QAction* WindowMenus::AddItem(QMenu& menu, const Command& command) {
  QAction* item = menu.addAction(Text(CaptionOf(command)));
  item->setObjectName(Text(ObjectNameOf(command)));
  if (const std::string shortcut = ShortcutOf(command); !shortcut.empty()) {
    item->setShortcut(QKeySequence(Text(shortcut)));
  }
  item->setCheckable(CheckMarkOf(command) != CheckMark::None);
  connect(item, &QAction::triggered, this, [this, command] { choose_(command); });
  items_.push_back({command, item});
  return item;
}

void WindowMenus::Show(const MenuState& menus) {
  for (const Shown& shown : items_) {
    shown.action->setEnabled(IsEnabled(shown.command, menus));
    if (shown.action->isCheckable()) shown.action->setChecked(IsChecked(shown.command, menus));
  }
  for (const auto& [menu, command] : ruledMenus_) menu->setEnabled(IsEnabled(command, menus));
}

}  // namespace korvane
