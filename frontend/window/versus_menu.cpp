// The "V&ersus" menu: matches against another person.
#include "frontend/window/versus_menu.h"

namespace korvane {

// Three items, each forwarding its triggered signal as one of the menu's own signals.
VersusMenu::VersusMenu(QWidget* parent) : QMenu(QStringLiteral("V&ersus"), parent) {
  setObjectName(QStringLiteral("versusMenu"));
  beside_ = addAction(QStringLiteral("&Play against a person beside you"));
  beside_->setObjectName(QStringLiteral("versusBesideItem"));
  addSeparator();
  host_ = addAction(QStringLiteral("&Host a network match..."));
  host_->setObjectName(QStringLiteral("hostItem"));
  join_ = addAction(QStringLiteral("&Join..."));
  join_->setObjectName(QStringLiteral("joinItem"));
  connect(beside_, &QAction::triggered, this, &VersusMenu::besideChosen);
  connect(host_, &QAction::triggered, this, &VersusMenu::hostChosen);
  connect(join_, &QAction::triggered, this, &VersusMenu::joinChosen);
  // Starts with every item enabled, since no match runs yet.
  Show(false);
}

// All three items share one state: enabled exactly when no match runs.
void VersusMenu::Show(bool matchRunning) {
  beside_->setEnabled(!matchRunning);
  host_->setEnabled(!matchRunning);
  join_->setEnabled(!matchRunning);
}

}  // namespace korvane
