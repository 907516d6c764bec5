// The keys of play held down, kept from the window's key events; nothing sticks when focus goes.
#pragma once

#include <QObject>
#include <array>
#include <map>
#include <utility>

#include "engine/services.h"

class QKeyEvent;

namespace korvane {

// Which key of play each toolkit key code stands for.
using PlayKeyMap = std::map<int, PlayKey>;

// Installed as an event filter on the application: it sees every key press and release of the
// window whichever control has the focus. Auto-repeated events are ignored; every key counts as
// released when the window loses the focus or the application becomes inactive.
class KeyStateTracker final : public QObject, public KeyboardState {
 public:
  // Tracks the keys of `keyMap`: one player's keys of play.
  explicit KeyStateTracker(PlayKeyMap keyMap, QObject* parent = nullptr)
      : QObject(parent), keyMap_(std::move(keyMap)) {}

  bool IsHeld(PlayKey key) const override { return held_[static_cast<std::size_t>(key)]; }

  void Press(int qtKey, bool autoRepeat);
  void Release(int qtKey, bool autoRepeat);
  void ReleaseAll() { held_.fill(false); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  PlayKeyMap keyMap_;
  std::array<bool, 8> held_{};
};

}  // namespace korvane
