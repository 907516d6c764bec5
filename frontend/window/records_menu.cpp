// The "Re&cords" menu: replays, the records window and the pace of a replay.
#include "frontend/window/records_menu.h"

#include <QActionGroup>

namespace korvane {

namespace {

// The pace factors in menu order. Each factor also picks its item's shortcut as Qt::Key_0 +
// factor, so the digit keys 1, 2 and 4 choose them. paces_ holds one action per entry, so the two
// sizes must match.
constexpr std::array<int, 3> kPaces{1, 2, 4};

}  // namespace

RecordsMenu::RecordsMenu(QWidget* parent) : QMenu(QStringLiteral("Re&cords"), parent) {
  setObjectName(QStringLiteral("recordsMenu"));
  watchLast_ = addAction(QStringLiteral("&Watch the last match"));
  watchLast_->setObjectName(QStringLiteral("watchLastItem"));
  openReplay_ = addAction(QStringLiteral("&Open a replay..."));
  openReplay_->setObjectName(QStringLiteral("openReplayItem"));
  QAction* records = addAction(QStringLiteral("&History and personal bests..."));
  records->setObjectName(QStringLiteral("recordsItem"));
  addSeparator();
  // The group makes the pace items exclusive, so checking one unchecks the others. It is parented
  // to the menu and lives as long as the menu does.
  auto* paces = new QActionGroup(this);
  for (std::size_t i = 0; i < kPaces.size(); ++i) {
    const int factor = kPaces[i];
    QAction* pace = addAction(QStringLiteral("Replay at &%1x speed").arg(factor));
    pace->setObjectName(QStringLiteral("paceItem%1").arg(factor));
    pace->setShortcut(QKeySequence(Qt::Key_0 + factor));
    pace->setCheckable(true);
    paces->addAction(pace);
    // The factor is captured by value, so each item emits its own factor rather than the loop's
    // last one.
    connect(pace, &QAction::triggered, this, [this, factor] { emit paceChosen(factor); });
    paces_[i] = pace;
  }
  connect(watchLast_, &QAction::triggered, this, &RecordsMenu::watchLastChosen);
  connect(openReplay_, &QAction::triggered, this, &RecordsMenu::openReplayChosen);
  connect(records, &QAction::triggered, this, &RecordsMenu::recordsChosen);
  // Starts as if no match runs and no replay plays: both replay items are enabled, the pace items
  // are disabled and 1x is checked.
  Show(false, false, 1);
}

void RecordsMenu::Show(bool matchRunning, bool watching, int pace) {
  watchLast_->setEnabled(!matchRunning);
  openReplay_->setEnabled(!matchRunning);
  for (std::size_t i = 0; i < kPaces.size(); ++i) {
    paces_[i]->setEnabled(watching);
    // Only the item whose factor equals pace is asked to be checked.
    paces_[i]->setChecked(kPaces[i] == pace);
  }
}

}  // namespace korvane
