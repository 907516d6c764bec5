// The "&Help" menu.
#include "frontend/window/help_menu.h"

#include "frontend/game_core.h"

namespace korvane {

HelpMenu::HelpMenu(GameCore& game, QWidget* parent) : QMenu(QStringLiteral("&Help"), parent) {
  setObjectName(QStringLiteral("helpMenu"));
  // Each item's slot keeps a reference to game and calls the chosen GameCore member on it when
  // triggered, so that GameCore must outlive this menu.
  const auto add = [this, &game](const char* name, const QString& text,
                                 void (GameCore::*command)()) {
    QAction* item = addAction(text);
    item->setObjectName(QString::fromLatin1(name));
    // The menu is the connection's context object, so the slot is dropped when the menu is
    // destroyed.
    connect(item, &QAction::triggered, this, [&game, command] { (game.*command)(); });
  };
  add("aboutItem", QStringLiteral("&About..."), &GameCore::ShowAbout);
  add("manualItem", QStringLiteral("View &manual"), &GameCore::OpenManual);
  add("mailItem", QStringLiteral("&Email Brindle"), &GameCore::WriteMail);
  add("webItem", QStringLiteral("&Visit Brindle's HQ"), &GameCore::VisitHomePage);
}

}  // namespace korvane
