// The options and settings files through the window, the music start-up, the keys and safe writes.
#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include "platform/desktop/key_state_tracker.h"
#include "platform/desktop/program_folder.h"
#include "platform/desktop/safe_file.h"
#include "tests/frontend/window_tests.h"

namespace korvane::testing {

// With no Korvane.cfg the options start as kDefaultOptions. Form_Unload then writes them as a
// single comma-separated line ended by CR LF: speed, music volume, sounds, assistants, hard CPU.
void WindowFilesTest::missingOptionsFileGivesDefaultsAndIsWrittenAtExit() {
  WindowFixture fixture;
  frmMain& window = fixture.Open();
  QCOMPARE(fixture.state.options, kDefaultOptions);
  window.Form_Unload();
  QCOMPARE(fixture.ReadFile("Korvane.cfg"), std::optional<std::string>("5,4,1,1,0\r\n"));
}

// The five fields map onto the menus in file order. For example, 9,0,0,1,1 checks speed item 9 and
// volume item 0, unchecks Sounds, and checks assistants and Hard CPU.
void WindowFilesTest::storedOptionsComeBackWithTheirCheckMarks() {
  WindowFixture fixture;
  fixture.WriteFile("Korvane.cfg", "9,0,0,1,1\r\n");
  frmMain& window = fixture.Open();
  QCOMPARE(fixture.state.options, (Options{9, 0, 0, 1, 1}));
  QVERIFY(window.mnuSpd[9]->isChecked());
  QVERIFY(!window.mnuSpd[5]->isChecked());
  QVERIFY(window.mnuVol[0]->isChecked());
  QVERIFY(!window.mnuSounds->isChecked());
  QVERIFY(window.mnuAssists->isChecked());
  QVERIFY(window.mnuHard->isChecked());
  // Triggering speed item 3 moves both the check mark and the first field, so the unload writes
  // 3,0,0,1,1.
  window.mnuSpd[3]->trigger();
  window.Form_Unload();
  QCOMPARE(fixture.ReadFile("Korvane.cfg"), std::optional<std::string>("3,0,0,1,1\r\n"));
}

void WindowFilesTest::badOptionsFilesGiveTheDefaults() {
  // These inputs are an empty file, too few fields, non-numbers, a speed of 12 above the top item
  // 9, and a flag of 2 that is neither 0 nor 1. A short line is not partly used: the 7 in "7,4"
  // does not survive as the speed.
  const char* bad[] = {"", "7,4", "a,b,c,d,e\r\n", "12,4,1,1,0\r\n", "5,4,1,1,2\r\n"};
  for (const char* content : bad) {
    // A new fixture for each content means every read starts from a fresh folder with only that
    // file in it.
    WindowFixture fixture;
    fixture.WriteFile("Korvane.cfg", content);
    frmMain& window = fixture.Open();
    QCOMPARE(fixture.state.options, kDefaultOptions);
    QVERIFY(window.mnuSpd[5]->isChecked());
    QVERIFY(window.mnuSounds->isChecked());
  }
}

// Saving with the loop game selected still stores the score limit; the file is the exact line.
void WindowFilesTest::settingsSaveWritesTheExactLine() {
  WindowFixture fixture;
  frmMain& window = fixture.Open();
  // The settings line holds the game type as #TRUE# or #FALSE# (score game or not), then the score
  // limit, the loop limit and the progressive step.
  window.cmdSave_Click();
  QCOMPARE(fixture.ReadFile("Game.cfg"), std::optional<std::string>("#TRUE#,150,4000,0\r\n"));
  window.optLGame->setChecked(true);
  window.ScrollL->setValue(12000);
  window.optPScoring[3]->setChecked(true);
  window.cmdSave_Click();
  QCOMPARE(fixture.ReadFile("Game.cfg"), std::optional<std::string>("#FALSE#,150,12000,3\r\n"));
  // Saving also copies the panel into the game state, which the state holds as int16_t values.
  QCOMPARE(fixture.state.scoreLimit, int16_t{150});
  QCOMPARE(fixture.state.loopsLeft, int16_t{12000});
  QCOMPARE(fixture.state.progressiveStep, int16_t{3});
}

void WindowFilesTest::settingsRoundTripAndBadFilesLeaveThePanel() {
  WindowFixture fixture;
  frmMain& window = fixture.Open();
  // Loading a file that does not exist must leave every panel control as it was.
  window.cmdLoad_Click();  // no file: nothing changes
  QVERIFY(window.optSGame->isChecked());
  QCOMPARE(window.ScrollS->value(), 150);

  window.optLGame->setChecked(true);
  window.ScrollS->setValue(600);
  window.ScrollL->setValue(1);
  window.optPScoring[1]->setChecked(true);
  window.cmdSave_Click();
  // Defaults followed by a load proves the values come back from the file, with the limit labels
  // following the bars.
  window.cmdDefaults_Click();
  window.cmdLoad_Click();
  QVERIFY(window.optLGame->isChecked());
  QCOMPARE(window.ScrollS->value(), 600);
  QCOMPARE(window.ScrollL->value(), 1);
  QVERIFY(window.optPScoring[1]->isChecked());
  QCOMPARE(window.lblSLimit->text(), QStringLiteral("600"));
  QCOMPARE(window.lblLLimit->text(), QStringLiteral("1"));

  // These are: too few fields, an unknown game-type word, a score limit of 700 above the bar's
  // maximum of 600, a step of 9 beyond buttons 0 to 3, and text that is not a settings line.
  const char* bad[] = {"#TRUE#,150", "#MAYBE#,1,1,1\r\n", "#TRUE#,700,4000,0\r\n",
                       "#TRUE#,150,4000,9\r\n", "garbage"};
  for (const char* content : bad) {
    fixture.WriteFile("Game.cfg", content);
    window.cmdLoad_Click();
    // Every bad file is rejected as a whole, so the panel keeps the values from the last good
    // load.
    QVERIFY(window.optLGame->isChecked());
    QCOMPARE(window.ScrollS->value(), 600);
    QCOMPARE(window.ScrollL->value(), 1);
    QVERIFY(window.optPScoring[1]->isChecked());
  }
}

void WindowFilesTest::defaultsButtonRestoresThePanel() {
  WindowFixture fixture;
  frmMain& window = fixture.Open();
  fixture.WriteFile("Game.cfg", "#FALSE#,7,8,2\r\n");
  window.optLGame->setChecked(true);
  window.ScrollS->setValue(7);
  window.ScrollL->setValue(8);
  window.optPScoring[2]->setChecked(true);
  window.cmdDefaults_Click();
  QVERIFY(window.optSGame->isChecked());
  QCOMPARE(window.ScrollS->value(), 150);
  QCOMPARE(window.ScrollL->value(), 4000);
  QVERIFY(window.optPScoring[0]->isChecked());
  QCOMPARE(window.lblSLimit->text(), QStringLiteral("150"));
  QCOMPARE(window.lblLLimit->text(), QStringLiteral("4000"));
  // The defaults button resets only the panel and never touches Game.cfg.
  QCOMPARE(fixture.ReadFile("Game.cfg"), std::optional<std::string>("#FALSE#,7,8,2\r\n"));
}

// The label follows the thumb while it is dragged, and any change of value; limits hold.
void WindowFilesTest::scrollBarLabelsFollowWhileDragging() {
  WindowFixture fixture;
  frmMain& window = fixture.Open();
  window.ScrollL->setTracking(false);  // only the drag notification reaches the label now
  window.ScrollL->setSliderDown(true);
  window.ScrollL->setSliderPosition(7000);
  // With tracking off, valueChanged waits until the slider is released, so a label that already
  // reads 7000 must be fed by the drag notification.
  QCOMPARE(window.lblLLimit->text(), QStringLiteral("7000"));
  window.ScrollL->setSliderDown(false);
  window.ScrollS->setSliderDown(true);
  window.ScrollS->setSliderPosition(321);
  QCOMPARE(window.lblSLimit->text(), QStringLiteral("321"));
  window.ScrollS->setSliderDown(false);
  // The value 1000 is clamped to the bar's maximum of 600, and the label shows the clamped value.
  window.ScrollS->setValue(1000);
  QCOMPARE(window.lblSLimit->text(), QStringLiteral("600"));
  // One page step of 50 down from 600 gives 550.
  window.ScrollS->triggerAction(QAbstractSlider::SliderPageStepSub);
  QCOMPARE(window.lblSLimit->text(), QStringLiteral("550"));
  // The value -5 is clamped to the loop bar's minimum of 1.
  window.ScrollL->setValue(-5);
  QCOMPARE(window.lblLLimit->text(), QStringLiteral("1"));
}

void WindowFilesTest::musicStartsWithTheCommandLinesMixRate() {
  {  // no Music entry: the output is never opened and nothing is said
    WindowFixture fixture;
    frmMain& window = fixture.Open("22050");
    QVERIFY(fixture.music.calls.isEmpty());
    QVERIFY(!window.lblMusic->isVisibleTo(&window));
    QCOMPARE(fixture.state.musicAvailable, uint8_t{0});
  }
  {  // a mix rate on the command line; the first pick stops and frees handle 0 before loading
    WindowFixture fixture;
    std::filesystem::create_directory(fixture.Folder() / "Music");
    fixture.WriteFile("Music/a.xm", "x");
    frmMain& window = fixture.Open("22050");
    // The rate passed to Init is the one given on the command line.
    QCOMPARE(fixture.music.calls.value(0), QStringLiteral("Init 22050 11 0"));
    QCOMPARE(fixture.music.calls.value(1), QStringLiteral("Volume 0 64"));
    QCOMPARE(fixture.music.calls.value(2), QStringLiteral("Stop 0"));
    QCOMPARE(fixture.music.calls.value(3), QStringLiteral("Free 0"));
    QVERIFY(!window.lblMusic->isVisibleTo(&window));
    // At unload, the music calls end by stopping and freeing handle 1 and then closing the output.
    window.Form_Unload();
    QCOMPARE(
        fixture.music.calls.mid(fixture.music.calls.size() - 3),
        (QStringList{QStringLiteral("Stop 1"), QStringLiteral("Free 1"), QStringLiteral("Close")}));
  }
  {  // the output refuses the rate: the label shows, no box
    WindowFixture fixture;
    std::filesystem::create_directory(fixture.Folder() / "Music");
    // An initResult of 0 makes Init fail. With no command-line argument, the rate used is 44100.
    fixture.music.initResult = 0;
    frmMain& window = fixture.Open();
    QCOMPARE(fixture.music.calls, QStringList{QStringLiteral("Init 44100 11 0")});
    QVERIFY(window.lblMusic->isVisibleTo(&window));
    QVERIFY(fixture.messages.shown.empty());
  }
  {  // not a number: the three-line error box, then no music
    WindowFixture fixture;
    std::filesystem::create_directory(fixture.Folder() / "Music");
    // A command-line argument that is not a number stops start-up before Init is ever called.
    frmMain& window = fixture.Open("fast please");
    QVERIFY(fixture.music.calls.isEmpty());
    QCOMPARE(fixture.messages.shown.size(), std::size_t{1});
    const ShownMessage& box = fixture.messages.shown.back();
    QCOMPARE(box.icon, MessageIcon::Error);
    QCOMPARE(box.title, QStringLiteral("Error"));
    QCOMPARE(
        box.lines,
        (QStringList{
            QStringLiteral("An error has occured while trying to initialize sound device."),
            QStringLiteral("Make sure you are starting Korvane with no command line parameters."),
            QStringLiteral(
                "Try first copying the file fmod.dll into your Windows\\System directory.")}));
    QVERIFY(window.lblMusic->isVisibleTo(&window));
    QCOMPARE(fixture.state.musicAvailable, uint8_t{0});
  }
}

// Auto-repeat is ignored; losing the window's activation releases every key.
void WindowFilesTest::keyStateFollowsKeyEventsAndFocus() {
  KeyStateTracker keys;
  QObject target;
  target.installEventFilter(&keys);
  // Each key event is sent straight to the object carrying the filter, so no window or focus is
  // needed.
  const auto send = [&](QEvent::Type type, int key, bool autoRepeat) {
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(&target, &event);
  };
  const std::pair<int, PlayKey> mapping[] = {
      {Qt::Key_Left, PlayKey::Left}, {Qt::Key_Right, PlayKey::Right}, {Qt::Key_Up, PlayKey::Up},
      {Qt::Key_Down, PlayKey::Down}, {Qt::Key_A, PlayKey::Boost},     {Qt::Key_S, PlayKey::Narrow},
      {Qt::Key_X, PlayKey::Widen},   {Qt::Key_Space, PlayKey::Smash}};
  for (const auto& [qtKey, playKey] : mapping) {
    send(QEvent::KeyPress, qtKey, false);
    QVERIFY(keys.IsHeld(playKey));
    send(QEvent::KeyRelease, qtKey, true);  // an auto-repeat release: still held
    QVERIFY(keys.IsHeld(playKey));
    send(QEvent::KeyRelease, qtKey, false);
    QVERIFY(!keys.IsHeld(playKey));
  }
  // Q has no play key. It is pressed here only so that one held key outside the mapping is present
  // when deactivation arrives.
  send(QEvent::KeyPress, Qt::Key_Q, false);
  send(QEvent::KeyPress, Qt::Key_Left, false);
  send(QEvent::KeyPress, Qt::Key_Space, false);
  // WindowDeactivate alone must clear every held key without any release events.
  QEvent deactivate(QEvent::WindowDeactivate);
  QCoreApplication::sendEvent(&target, &deactivate);
  QVERIFY(!keys.IsHeld(PlayKey::Left));
  QVERIFY(!keys.IsHeld(PlayKey::Smash));
}

// A write replaces the whole file; a write that cannot happen leaves things as they were.
void WindowFilesTest::safeWritesAndTheConfigFolder() {
  WindowFixture fixture;
  const auto file = fixture.Folder() / "Korvane.cfg";
  QVERIFY(WriteFileSafely(file, "a long first content\r\n"));
  // A shorter second content read back exactly shows that no tail of the longer first write
  // remains.
  QVERIFY(WriteFileSafely(file, "5,4,1,1,0\r\n"));
  QCOMPARE(ReadSmallFile(file), std::optional<std::string>("5,4,1,1,0\r\n"));
  // A write into a folder that does not exist returns false.
  QVERIFY(!WriteFileSafely(fixture.Folder() / "missing" / "Korvane.cfg", "x"));
  // A directory occupying the target name makes the write fail, and the directory is left in
  // place.
  std::filesystem::create_directory(fixture.Folder() / "Game.cfg");
  QVERIFY(!WriteFileSafely(fixture.Folder() / "Game.cfg", "x"));
  QVERIFY(std::filesystem::is_directory(fixture.Folder() / "Game.cfg"));
  // ReadSmallFile returns no value for a 5000-byte file rather than its contents.
  fixture.WriteFile("big.cfg", std::string(5000, '1'));
  QVERIFY(!ReadSmallFile(fixture.Folder() / "big.cfg").has_value());

  QCOMPARE(ConfigFolder(fixture.Folder()), fixture.Folder());
  const QByteArray savedHome = qgetenv("XDG_CONFIG_HOME");
  // With /proc/self as the program folder, ConfigFolder falls back to Korvane under
  // XDG_CONFIG_HOME and creates that folder.
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((fixture.Folder() / "home").string()));
  const auto fallback = ConfigFolder("/proc/self");
  // The variable is restored before any comparison, because a failing QCOMPARE returns from the
  // function and would otherwise leave it changed.
  qputenv("XDG_CONFIG_HOME", savedHome);
  QCOMPARE(fallback, fixture.Folder() / "home" / "Korvane");
  QVERIFY(std::filesystem::is_directory(fallback));
}

// The first viewer found on the PATH is started with the path as its one argument; none found is
// reported as a failure.
void WindowFilesTest::textViewerIsTheFirstOneFound() {
  // A list holding only a name that cannot be found on the PATH makes OpenTextFile return false.
  SystemDesktopActions none(QStringList{QStringLiteral("no-such-viewer-korvane")});
  QVERIFY(!none.OpenTextFile(QStringLiteral("/tmp/my games/Korvane.txt")));
  // The true program exists and exits with success, so the second name in the list is started once
  // the first one is not found.
  SystemDesktopActions some(
      QStringList{QStringLiteral("no-such-viewer-korvane"), QStringLiteral("true")});
  QVERIFY(some.OpenTextFile(QStringLiteral("/tmp/my games/Korvane.txt")));
  // The default viewer list starts with xdg-open.
  QCOMPARE(DefaultTextViewers().value(0), QStringLiteral("xdg-open"));
}

}  // namespace korvane::testing
