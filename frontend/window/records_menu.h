// The "Re&cords" menu, after the game's own menus: watching the last match or a replay file, the
// records window, and how fast a replay plays (keys 1, 2 and 4 while one plays).
#pragma once

#include <QMenu>
#include <array>

class QAction;

namespace korvane {

class RecordsMenu final : public QMenu {
  Q_OBJECT

 public:
  explicit RecordsMenu(QWidget* parent);

  // What can be chosen now, and the pace a replay plays at.
  void Show(bool matchRunning, bool watching, int pace);

 signals:
  void watchLastChosen();
  void openReplayChosen();
  void recordsChosen();
  void paceChosen(int factor);

 private:
  QAction* watchLast_;
  QAction* openReplay_;
  std::array<QAction*, 3> paces_{};
};

}  // namespace korvane
