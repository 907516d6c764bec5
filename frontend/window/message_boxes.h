// The game's message boxes. While one is open, a running match and the title ball stand still: a
// timer that falls due meanwhile runs once the last box has closed.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "frontend/window/message_presenter.h"

namespace korvane {

class MessageBoxes {
 public:
  explicit MessageBoxes(MessagePresenter& presenter) : presenter_(presenter) {}

  // Shows the box and returns when it has been closed.
  void Show(MessageIcon icon, const QString& title, const QStringList& lines);

  // A timer's callback that waits while a box is open. Callbacks held back run in the order they
  // were wrapped.
  std::function<void()> HoldWhileShown(std::function<void()> callback);

 private:
  struct HeldCallback {
    std::function<void()> callback;
    bool due = false;
  };

  MessagePresenter& presenter_;
  std::vector<std::unique_ptr<HeldCallback>> held_;
  int openBoxes_ = 0;
};

}  // namespace korvane
