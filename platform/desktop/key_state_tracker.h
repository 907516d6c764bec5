// The keys of play held down, kept from the window's key events; nothing sticks when focus goes.
#pragma once

#include <QObject>
#include <array>
#include <optional>

#include "engine/services.h"

class QKeyEvent;

namespace korvane {

// The key of play a toolkit key code stands for: arrows, A (boost), S (narrow), X (widen), Space.
std::optional<PlayKey> PlayKeyFor(int qtKey);

// The second player's keys of play beside the first, none of them the first player's or the game's:
// J, L, I and K steer, O boosts, 9 narrows, 0 widens and U smashes.
std::optional<PlayKey> SecondPlayerKeyFor(int qtKey);

// Which key of play a toolkit key code stands for, if any.
using PlayKeyMap = std::optional<PlayKey> (*)(int qtKey);

// Installed as an event filter on the application: it sees every key press and release of the
// window whichever control has the focus. Auto-repeated events are ignored; every key counts as
// released when the window loses the focus or the application becomes inactive.
class KeyStateTracker final : public QObject, public KeyboardState {
 public:
  explicit KeyStateTracker(QObject* parent = nullptr) : QObject(parent) {}
  // A tracker of other keys: the second player's beside the first.
  explicit KeyStateTracker(PlayKeyMap keyMap, QObject* parent = nullptr)
      : QObject(parent), keyMap_(keyMap) {}

  bool IsHeld(PlayKey key) const override { return held_[static_cast<std::size_t>(key)]; }

  void Press(int qtKey, bool autoRepeat);
  void Release(int qtKey, bool autoRepeat);
  void ReleaseAll() { held_.fill(false); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  PlayKeyMap keyMap_ = PlayKeyFor;
  std::array<bool, 8> held_{};
};

}  // namespace korvane
