// The "&View" menu, after the game's own menus: full screen (F11) and how the game is scaled. Its
// check marks show the window's state.
#pragma once

#include <QMenu>

#include "frontend/window/stage_scale.h"

class QAction;

namespace korvane {

class ViewMenu final : public QMenu {
  Q_OBJECT

 public:
  explicit ViewMenu(QWidget* parent);

  void Show(bool fullScreen, ScaleMode mode);

 signals:
  void fullScreenToggled();
  void scaleModeChosen(ScaleMode mode);

 private:
  QAction* fullScreen_;
  QAction* wholeFactor_;
  QAction* fit_;
};

}  // namespace korvane
