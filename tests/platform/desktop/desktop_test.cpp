// What the window needs of the desktop: the keys of play from key events, the configuration folder
// and the text viewer.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>

#include "platform/desktop/desktop_actions.h"
#include "platform/desktop/key_state_tracker.h"
#include "platform/desktop/program_folder.h"

namespace korvane {

class DesktopTest : public QObject {
  Q_OBJECT
 private slots:
  void keyStateFollowsKeyEventsAndFocus();
  void theConfigFolder();
  void textViewerIsTheFirstOneFound();
};

// The keys of the map given are tracked and no other; auto-repeat is ignored; losing the window's
// activation releases every key.
void DesktopTest::keyStateFollowsKeyEventsAndFocus() {
  const PlayKeyMap mapping{{Qt::Key_Left, PlayKey::Left}, {Qt::Key_Right, PlayKey::Right},
                           {Qt::Key_Up, PlayKey::Up},     {Qt::Key_Down, PlayKey::Down},
                           {Qt::Key_A, PlayKey::Boost},   {Qt::Key_S, PlayKey::Narrow},
                           {Qt::Key_X, PlayKey::Widen},   {Qt::Key_Space, PlayKey::Smash}};
  KeyStateTracker keys(mapping);
  QObject target;
  target.installEventFilter(&keys);
  const auto send = [&](QEvent::Type type, int key, bool autoRepeat) {
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(&target, &event);
  };
  for (const auto& [qtKey, playKey] : mapping) {
    send(QEvent::KeyPress, qtKey, false);
    QVERIFY(keys.IsHeld(playKey));
    send(QEvent::KeyRelease, qtKey, true);  // an auto-repeat release: still held
    QVERIFY(keys.IsHeld(playKey));
    send(QEvent::KeyRelease, qtKey, false);
    QVERIFY(!keys.IsHeld(playKey));
  }
  send(QEvent::KeyPress, Qt::Key_Q, false);
  send(QEvent::KeyPress, Qt::Key_Left, false);
  send(QEvent::KeyPress, Qt::Key_Space, false);
  QEvent deactivate(QEvent::WindowDeactivate);
  QCoreApplication::sendEvent(&target, &deactivate);
  QVERIFY(!keys.IsHeld(PlayKey::Left));
  QVERIFY(!keys.IsHeld(PlayKey::Smash));
}

// A folder of its own that can be written keeps the options; otherwise the user's folder does.
void DesktopTest::theConfigFolder() {
  QTemporaryDir temporary;
  const std::filesystem::path folder = temporary.path().toStdString();
  const auto configFolder = [](const std::filesystem::path& programFolder) {
    return ChooseGameFolders(programFolder, {}, UserConfigFolder()).config;
  };
  QCOMPARE(configFolder(folder), folder);
  const QByteArray savedHome = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((folder / "home").string()));
  const auto fallback = configFolder("/proc/self");
  qputenv("XDG_CONFIG_HOME", savedHome);
  QCOMPARE(fallback, folder / "home" / "Korvane");
  QVERIFY(std::filesystem::is_directory(fallback));
}

// The first viewer found on the PATH is started with the path as its one argument; none found is
// reported as a failure.
void DesktopTest::textViewerIsTheFirstOneFound() {
  SystemDesktopActions none(QStringList{QStringLiteral("no-such-viewer-korvane")});
  QVERIFY(!none.OpenTextFile(QStringLiteral("/tmp/my games/Korvane.txt")));
  SystemDesktopActions some(
      QStringList{QStringLiteral("no-such-viewer-korvane"), QStringLiteral("true")});
  QVERIFY(some.OpenTextFile(QStringLiteral("/tmp/my games/Korvane.txt")));
  QCOMPARE(DefaultTextViewers().value(0), QStringLiteral("xdg-open"));
}

}  // namespace korvane

QTEST_GUILESS_MAIN(korvane::DesktopTest)
#include "desktop_test.moc"
