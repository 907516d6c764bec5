// The keys of play held down, kept from the window's key events; nothing sticks when focus goes.
#include "platform/desktop/key_state_tracker.h"

#include <QEvent>
#include <QKeyEvent>

namespace korvane {

std::optional<PlayKey> PlayKeyFor(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Left:
      return PlayKey::Left;
    case Qt::Key_Right:
      return PlayKey::Right;
    case Qt::Key_Up:
      return PlayKey::Up;
    case Qt::Key_Down:
      return PlayKey::Down;
    case Qt::Key_A:
      return PlayKey::Boost;
    case Qt::Key_S:
      return PlayKey::Narrow;
    case Qt::Key_X:
      return PlayKey::Widen;
    case Qt::Key_Space:
      return PlayKey::Smash;
    default:
      return std::nullopt;
  }
}

std::optional<PlayKey> SecondPlayerKeyFor(int qtKey) {
  switch (qtKey) {
    case Qt::Key_J:
      return PlayKey::Left;
    case Qt::Key_L:
      return PlayKey::Right;
    case Qt::Key_I:
      return PlayKey::Up;
    case Qt::Key_K:
      return PlayKey::Down;
    case Qt::Key_O:
      return PlayKey::Boost;
    case Qt::Key_9:
      return PlayKey::Narrow;
    case Qt::Key_0:
      return PlayKey::Widen;
    case Qt::Key_U:
      return PlayKey::Smash;
    default:
      return std::nullopt;
  }
}

void KeyStateTracker::Press(int qtKey, bool autoRepeat) {
  if (autoRepeat) return;
  if (const auto key = keyMap_(qtKey)) held_[static_cast<std::size_t>(*key)] = true;
}

void KeyStateTracker::Release(int qtKey, bool autoRepeat) {
  if (autoRepeat) return;
  if (const auto key = keyMap_(qtKey)) held_[static_cast<std::size_t>(*key)] = false;
}

bool KeyStateTracker::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      const auto* key = static_cast<QKeyEvent*>(event);
      Press(key->key(), key->isAutoRepeat());
      break;
    }
    case QEvent::KeyRelease: {
      const auto* key = static_cast<QKeyEvent*>(event);
      Release(key->key(), key->isAutoRepeat());
      break;
    }
    case QEvent::WindowDeactivate:
    case QEvent::ApplicationDeactivate:
      ReleaseAll();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace korvane
