// Modal message boxes with an OK button: the information, warning and error boxes of the game.
#pragma once

#include <QString>
#include <QStringList>

#include "frontend/game_presenter.h"

class QWidget;

namespace korvane {

class MessagePresenter {
 public:
  virtual ~MessagePresenter() = default;
  // Shows the box and returns when it has been closed; the lines are shown one under another.
  virtual void Show(MessageIcon icon, const QString& title, const QStringList& lines) = 0;
};

// QMessageBox, owned by the given window.
class QtMessagePresenter final : public MessagePresenter {
 public:
  void SetOwner(QWidget* owner) { owner_ = owner; }
  void Show(MessageIcon icon, const QString& title, const QStringList& lines) override;

 private:
  QWidget* owner_ = nullptr;
};

}  // namespace korvane
