// A push button whose access key clicks it at once, not after Qt's 100 ms animated press.
#pragma once

#include <QPushButton>
#include <QShortcutEvent>

namespace korvane {

// Keys typed in a row act in the order typed: Alt+L then Enter loads the settings, then plays.
class InstantButton final : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::Shortcut && isEnabled() &&
        !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
      setFocus(Qt::ShortcutFocusReason);
      click();
      return true;
    }
    return QPushButton::event(event);
  }
};

}  // namespace korvane
