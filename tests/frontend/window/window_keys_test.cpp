// The game's keys as the window reads them: the player's keys of play, the second person's, and
// Enter for "&Play!".
#include "frontend/window/window_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>

#include "tests/frontend/window/window_tests.h"

namespace korvane::testing {

// The arrows steer, A boosts, S narrows, X widens and Space smashes; no other key is one of play.
void WindowKeysTest::thePlayersKeysAreTheArrowsASXAndSpace() {
  const PlayKeyMap expected{{Qt::Key_Left, PlayKey::Left}, {Qt::Key_Right, PlayKey::Right},
                            {Qt::Key_Up, PlayKey::Up},     {Qt::Key_Down, PlayKey::Down},
                            {Qt::Key_A, PlayKey::Boost},   {Qt::Key_S, PlayKey::Narrow},
                            {Qt::Key_X, PlayKey::Widen},   {Qt::Key_Space, PlayKey::Smash}};
  QVERIFY(PlayKeysOf(1) == expected);
}

// J, L, I, K, O, 9, 0 and U are the second player's and nobody else's: the first player's keys
// and the game's own (F1, F4, F11, Enter) move neither tracker's other keys.
void WindowKeysTest::theSecondPlayersKeysAreTheirOwn() {
  KeyStateTracker first(PlayKeysOf(1));
  KeyStateTracker second(PlayKeysOf(2));
  QObject target;
  target.installEventFilter(&first);
  target.installEventFilter(&second);
  const auto send = [&](QEvent::Type type, int key) {
    QKeyEvent event(type, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &event);
  };
  const auto holdsAny = [](const KeyStateTracker& keys) {
    for (int key = 0; key < 8; ++key) {
      if (keys.IsHeld(static_cast<PlayKey>(key))) return true;
    }
    return false;
  };
  const std::pair<int, PlayKey> mapping[] = {
      {Qt::Key_J, PlayKey::Left},  {Qt::Key_L, PlayKey::Right}, {Qt::Key_I, PlayKey::Up},
      {Qt::Key_K, PlayKey::Down},  {Qt::Key_O, PlayKey::Boost}, {Qt::Key_9, PlayKey::Narrow},
      {Qt::Key_0, PlayKey::Widen}, {Qt::Key_U, PlayKey::Smash}};
  for (const auto& [qtKey, playKey] : mapping) {
    send(QEvent::KeyPress, qtKey);
    QVERIFY(second.IsHeld(playKey));
    QVERIFY(!holdsAny(first));
    send(QEvent::KeyRelease, qtKey);
    QVERIFY(!second.IsHeld(playKey));
  }
  for (const int qtKey : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_A,
                          Qt::Key_S, Qt::Key_X, Qt::Key_Space, Qt::Key_F1, Qt::Key_F4, Qt::Key_F11,
                          Qt::Key_Return, Qt::Key_Enter, Qt::Key_1, Qt::Key_2, Qt::Key_4}) {
    send(QEvent::KeyPress, qtKey);
    QVERIFY2(!holdsAny(second), qPrintable(QString::number(qtKey, 16)));
    send(QEvent::KeyRelease, qtKey);
  }
}

// Enter on the main keys or the keypad presses "&Play!"; no other key of the window is the panel's.
void WindowKeysTest::enterIsThePanelsKey() {
  for (const int qtKey : {Qt::Key_Return, Qt::Key_Enter}) {
    const auto command = PanelKeyCommand(qtKey);
    QVERIFY(command.has_value());
    QCOMPARE(command->id, CommandId::Play);
  }
  for (const int qtKey : {Qt::Key_Space, Qt::Key_F1, Qt::Key_P, Qt::Key_Escape}) {
    QVERIFY(!PanelKeyCommand(qtKey).has_value());
  }
}

}  // namespace korvane::testing
