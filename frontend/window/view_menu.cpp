// The "&View" menu: full screen and how the game is scaled.
#include "frontend/window/view_menu.h"

#include <QAction>
#include <QActionGroup>

namespace korvane {

ViewMenu::ViewMenu(QWidget* parent) : QMenu(QStringLiteral("&View"), parent) {
  setObjectName(QStringLiteral("viewMenu"));
  fullScreen_ = addAction(QStringLiteral("&Full screen"));
  fullScreen_->setObjectName(QStringLiteral("fullScreenItem"));
  fullScreen_->setShortcut(Qt::Key_F11);
  fullScreen_->setCheckable(true);
  addSeparator();
  wholeFactor_ = addAction(QStringLiteral("&Whole-number scaling (sharpest)"));
  wholeFactor_->setObjectName(QStringLiteral("wholeFactorItem"));
  fit_ = addAction(QStringLiteral("Scale to fi&t"));
  fit_->setObjectName(QStringLiteral("fitItem"));
  // An action group is exclusive by default, so checking one scale item unchecks the other.
  auto* modes = new QActionGroup(this);
  for (QAction* item : {wholeFactor_, fit_}) {
    item->setCheckable(true);
    modes->addAction(item);
  }

  connect(fullScreen_, &QAction::triggered, this, &ViewMenu::fullScreenToggled);
  // Each scale item emits the mode it stands for, so the window handles both with one slot.
  connect(wholeFactor_, &QAction::triggered, this,
          [this] { emit scaleModeChosen(ScaleMode::WholeFactor); });
  connect(fit_, &QAction::triggered, this, [this] { emit scaleModeChosen(ScaleMode::Fit); });
}

// Only sets the check marks. setChecked does not emit triggered, so mirroring the window's state
// here never sends the menu's signals back.
void ViewMenu::Show(bool fullScreen, ScaleMode mode) {
  fullScreen_->setChecked(fullScreen);
  wholeFactor_->setChecked(mode == ScaleMode::WholeFactor);
  fit_->setChecked(mode == ScaleMode::Fit);
}

}  // namespace korvane
