// The game's message boxes, which hold the match and the title ball while they are open.
#include "frontend/window/message_boxes.h"

namespace korvane {

void MessageBoxes::Show(MessageIcon icon, const QString& title, const QStringList& lines) {
  ++openBoxes_;
  presenter_.Show(icon, title, lines);
  --openBoxes_;
  if (openBoxes_ > 0) return;
  for (const auto& held : held_) {
    if (!held->due) continue;
    held->due = false;
    held->callback();
  }
}

std::function<void()> MessageBoxes::HoldWhileShown(std::function<void()> callback) {
  held_.push_back(std::make_unique<HeldCallback>(HeldCallback{std::move(callback)}));
  HeldCallback* held = held_.back().get();
  return [this, held] {
    if (openBoxes_ > 0) {
      held->due = true;
      return;
    }
    held->callback();
  };
}

}  // namespace korvane
