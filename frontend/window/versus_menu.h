// The "V&ersus" menu, after the Records menu: a match against a person beside the player, and a
// match across the network, hosted or joined.
#pragma once

#include <QMenu>

class QAction;

namespace korvane {

class VersusMenu final : public QMenu {
  Q_OBJECT

 public:
  explicit VersusMenu(QWidget* parent);

  // Nothing can be started while a match runs.
  void Show(bool matchRunning);

 signals:
  void besideChosen();
  void hostChosen();
  void joinChosen();

 private:
  QAction* beside_;
  QAction* host_;
  QAction* join_;
};

}  // namespace korvane
