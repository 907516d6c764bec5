// The keys of play held down, kept from the window's key events; nothing sticks when focus goes.
#include "platform/desktop/key_state_tracker.h"

#include <QEvent>
#include <QKeyEvent>

namespace korvane {

// Auto-repeats are ignored, so held state changes only on real presses. Keys missing from the map
// are ignored too.
void KeyStateTracker::Press(int qtKey, bool autoRepeat) {
  if (autoRepeat) return;
  if (const auto key = keyMap_.find(qtKey); key != keyMap_.end()) {
    // `held_` has eight slots, so every PlayKey in the map must be below 8.
    held_[static_cast<std::size_t>(key->second)] = true;
  }
}

void KeyStateTracker::Release(int qtKey, bool autoRepeat) {
  if (autoRepeat) return;
  if (const auto key = keyMap_.find(qtKey); key != keyMap_.end()) {
    held_[static_cast<std::size_t>(key->second)] = false;
  }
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
    // Releasing every key here keeps a key that was let go while the window was inactive from
    // staying held.
    case QEvent::WindowDeactivate:
    case QEvent::ApplicationDeactivate:
      ReleaseAll();
      break;
    default:
      break;
  }
  // The base result is returned, so no event is swallowed and the focused control still gets its
  // keys.
  return QObject::eventFilter(watched, event);
}

}  // namespace korvane
