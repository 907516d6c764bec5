// Timers held while a message box is open.
#include "frontend/message_hold.h"

namespace korvane {

// Due callbacks run only once the count is back at zero; a Closed call with no box open leaves the
// count at zero.
void MessageHold::Closed() {
  if (openBoxes_ > 0) --openBoxes_;
  if (openBoxes_ > 0) return;
  for (const auto& held : held_) {
    if (!held->due) continue;
    held->due = false;
    held->callback();
  }
}

std::function<void()> MessageHold::HoldWhileShown(std::function<void()> callback) {
  held_.push_back(std::make_unique<HeldCallback>(HeldCallback{std::move(callback)}));
  HeldCallback* held = held_.back().get();
  // The lambda keeps a raw pointer; held_ owns each entry through a unique_ptr, so the entry does
  // not move when the vector grows.
  return [this, held] {
    if (openBoxes_ > 0) {
      held->due = true;
      return;
    }
    held->callback();
  };
}

}  // namespace korvane
