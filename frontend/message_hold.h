// While a message box is open, a running match and the title ball stand still: a timer that falls
// due meanwhile runs once the last box has closed.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace korvane {

class MessageHold {
 public:
  void Opened() { ++openBoxes_; }
  // The last box open has closed: the callbacks held back run, in the order they were wrapped.
  void Closed();

  // A timer's callback that waits while a box is open.
  std::function<void()> HoldWhileShown(std::function<void()> callback);

 private:
  struct HeldCallback {
    std::function<void()> callback;
    bool due = false;
  };

  std::vector<std::unique_ptr<HeldCallback>> held_;
  int openBoxes_ = 0;
};

}  // namespace korvane
