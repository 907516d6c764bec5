// The options and settings files through the window, and what start-up opens and loads.
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include "tests/frontend/window/window_tests.h"

namespace korvane::testing {

namespace {

// The panel's controls, read and set by name.
struct Panel {
  explicit Panel(const WindowFixture& fixture)
      : scoreGame(fixture.Find<QRadioButton>("scoreGameButton")),
        loopGame(fixture.Find<QRadioButton>("loopGameButton")),
        scoreLimit(fixture.Find<QScrollBar>("scoreLimitBar")),
        loopLimit(fixture.Find<QScrollBar>("loopLimitBar")),
        scoreLabel(fixture.Find<QLabel>("scoreLimitLabel")),
        loopLabel(fixture.Find<QLabel>("loopLimitLabel")) {
    // The four step buttons are named stepButton0 to stepButton3; the Latin-1 bytes live only
    // until the end of the statement, which is long enough for the lookup.
    for (int step = 0; step < 4; ++step) {
      steps[step] = fixture.Find<QRadioButton>(
          QStringLiteral("stepButton%1").arg(step).toLatin1().constData());
    }
  }
  QRadioButton* scoreGame;
  QRadioButton* loopGame;
  QScrollBar* scoreLimit;
  QScrollBar* loopLimit;
  QLabel* scoreLabel;
  QLabel* loopLabel;
  // Indexed by the step number that Game.cfg stores as its last field: with steps[3] checked, the
  // saved line ends in 3.
  QRadioButton* steps[4];
};

}  // namespace

// The options file is written only at quit, not when the window opens; its five fields are speed,
// music volume, sounds, assistants and hard CPU, so the defaults are speed 5, volume 4, sounds and
// assistants on, and hard CPU off.
void WindowFilesTest::missingOptionsFileGivesDefaultsAndIsWrittenAtExit() {
  WindowFixture fixture;
  fixture.Open();
  QCOMPARE(fixture.state.options, kDefaultOptions);
  QVERIFY(!fixture.ReadFile("Korvane.cfg").has_value());
  QVERIFY(fixture.Quit());
  QCOMPARE(fixture.ReadFile("Korvane.cfg"), std::optional<std::string>("5,4,1,1,0\r\n"));
}

void WindowFilesTest::storedOptionsComeBackWithTheirCheckMarks() {
  WindowFixture fixture;
  // Speed 9, volume 0, sounds off, assistants on, hard CPU on: each menu's check mark has to
  // follow the stored value, not the default.
  fixture.WriteFile("Korvane.cfg", "9,0,0,1,1\r\n");
  fixture.Open();
  QCOMPARE(fixture.state.options, (Options{9, 0, 0, 1, 1}));
  QVERIFY(fixture.Numbered("speed", 9)->isChecked());
  QVERIFY(!fixture.Numbered("speed", 5)->isChecked());
  QVERIFY(fixture.Numbered("musicVolume", 0)->isChecked());
  QVERIFY(!fixture.Item("soundsOnItem")->isChecked());
  QVERIFY(fixture.Item("assistantsOnItem")->isChecked());
  QVERIFY(fixture.Item("hardCpuItem")->isChecked());
  fixture.Numbered("speed", 3)->trigger();
  QVERIFY(fixture.Quit());
  QCOMPARE(fixture.ReadFile("Korvane.cfg"), std::optional<std::string>("3,0,0,1,1\r\n"));
}

void WindowFilesTest::badOptionsFilesGiveTheDefaults() {
  // Empty, too few fields, not numbers, speed 12 beyond the menu, and a flag of 2: each one
  // rejects the whole file, not just its bad field.
  const char* bad[] = {"", "7,4", "a,b,c,d,e\r\n", "12,4,1,1,0\r\n", "5,4,1,1,2\r\n"};
  for (const char* content : bad) {
    WindowFixture fixture;
    fixture.WriteFile("Korvane.cfg", content);
    fixture.Open();
    QCOMPARE(fixture.state.options, kDefaultOptions);
    QVERIFY(fixture.Numbered("speed", 5)->isChecked());
    QVERIFY(fixture.Item("soundsOnItem")->isChecked());
  }
}

// Saving with the loop game selected still stores the score limit; the file is the exact line.
void WindowFilesTest::settingsSaveWritesTheExactLine() {
  WindowFixture fixture;
  fixture.Open();
  Panel panel(fixture);
  fixture.Click("saveButton");
  // With the defaults the line holds the score-game flag, score limit 150, loop limit 4000 and
  // step 0, ended by CR LF.
  QCOMPARE(fixture.ReadFile("Game.cfg"), std::optional<std::string>("#TRUE#,150,4000,0\r\n"));
  panel.loopGame->setChecked(true);
  panel.loopLimit->setValue(12000);
  panel.steps[3]->setChecked(true);
  fixture.Click("saveButton");
  QCOMPARE(fixture.ReadFile("Game.cfg"), std::optional<std::string>("#FALSE#,150,12000,3\r\n"));
  // Saving also puts the panel into the game state: the score limit is kept at 150 although the
  // loop game is chosen.
  QCOMPARE(fixture.state.scoreLimit, int16_t{150});
  QCOMPARE(fixture.state.loopsLeft, int16_t{12000});
  QCOMPARE(fixture.state.progressiveStep, int16_t{3});
}

void WindowFilesTest::settingsRoundTripAndBadFilesLeaveThePanel() {
  WindowFixture fixture;
  fixture.Open();
  Panel panel(fixture);
  fixture.Click("loadButton");  // no file: nothing changes
  QVERIFY(panel.scoreGame->isChecked());
  QCOMPARE(panel.scoreLimit->value(), 150);

  panel.loopGame->setChecked(true);
  panel.scoreLimit->setValue(600);
  panel.loopLimit->setValue(1);
  panel.steps[1]->setChecked(true);
  fixture.Click("saveButton");
  // Defaults come first, so the load that follows has to bring every value and both labels back
  // from the file.
  fixture.Click("defaultsButton");
  fixture.Click("loadButton");
  QVERIFY(panel.loopGame->isChecked());
  QCOMPARE(panel.scoreLimit->value(), 600);
  QCOMPARE(panel.loopLimit->value(), 1);
  QVERIFY(panel.steps[1]->isChecked());
  QCOMPARE(panel.scoreLabel->text(), QStringLiteral("600"));
  QCOMPARE(panel.loopLabel->text(), QStringLiteral("1"));

  // A line cut short, an unknown flag, a score limit of 700 above the bar's maximum of 600, step 9
  // beyond the four buttons, and garbage.
  const char* bad[] = {"#TRUE#,150", "#MAYBE#,1,1,1\r\n", "#TRUE#,700,4000,0\r\n",
                       "#TRUE#,150,4000,9\r\n", "garbage"};
  // Each bad file overwrites the good one, yet the panel keeps the values loaded before: a
  // rejected file changes none of them.
  for (const char* content : bad) {
    fixture.WriteFile("Game.cfg", content);
    fixture.Click("loadButton");
    QVERIFY(panel.loopGame->isChecked());
    QCOMPARE(panel.scoreLimit->value(), 600);
    QCOMPARE(panel.loopLimit->value(), 1);
    QVERIFY(panel.steps[1]->isChecked());
  }
}

void WindowFilesTest::defaultsButtonRestoresThePanel() {
  WindowFixture fixture;
  fixture.Open();
  Panel panel(fixture);
  // This file differs from the defaults, to show that the button neither reads it nor writes over
  // it.
  fixture.WriteFile("Game.cfg", "#FALSE#,7,8,2\r\n");
  panel.loopGame->setChecked(true);
  panel.scoreLimit->setValue(7);
  panel.loopLimit->setValue(8);
  panel.steps[2]->setChecked(true);
  fixture.Click("defaultsButton");
  QVERIFY(panel.scoreGame->isChecked());
  QCOMPARE(panel.scoreLimit->value(), 150);
  QCOMPARE(panel.loopLimit->value(), 4000);
  QVERIFY(panel.steps[0]->isChecked());
  QCOMPARE(panel.scoreLabel->text(), QStringLiteral("150"));
  QCOMPARE(panel.loopLabel->text(), QStringLiteral("4000"));
  QCOMPARE(fixture.ReadFile("Game.cfg"), std::optional<std::string>("#FALSE#,7,8,2\r\n"));
}

// The label follows the thumb while it is dragged, and any change of value; limits hold.
void WindowFilesTest::scrollBarLabelsFollowWhileDragging() {
  WindowFixture fixture;
  fixture.Open();
  Panel panel(fixture);
  // With tracking off, the value does not change while the thumb is dragged, so the label can only
  // follow the slider's move notification.
  panel.loopLimit->setTracking(false);  // only the drag notification reaches the label now
  panel.loopLimit->setSliderDown(true);
  panel.loopLimit->setSliderPosition(7000);
  QCOMPARE(panel.loopLabel->text(), QStringLiteral("7000"));
  panel.loopLimit->setSliderDown(false);
  panel.scoreLimit->setSliderDown(true);
  panel.scoreLimit->setSliderPosition(321);
  QCOMPARE(panel.scoreLabel->text(), QStringLiteral("321"));
  panel.scoreLimit->setSliderDown(false);
  // 1000 is beyond the score bar's maximum and is clamped to 600; one page step down then gives
  // 550, so the page step is 50.
  panel.scoreLimit->setValue(1000);
  QCOMPARE(panel.scoreLabel->text(), QStringLiteral("600"));
  panel.scoreLimit->triggerAction(QAbstractSlider::SliderPageStepSub);
  QCOMPARE(panel.scoreLabel->text(), QStringLiteral("550"));
  // Below the minimum, the loop bar clamps to 1.
  panel.loopLimit->setValue(-5);
  QCOMPARE(panel.loopLabel->text(), QStringLiteral("1"));
}

void WindowFilesTest::musicStartsWithTheCommandLinesMixRate() {
  {  // no Music entry: the output is never opened and nothing is said
    WindowFixture fixture;
    GameWindow& window = fixture.Open("22050");
    QVERIFY(fixture.music.calls.isEmpty());
    QVERIFY(!fixture.Find<QWidget>("musicWarning")->isVisibleTo(&window));
    QCOMPARE(fixture.state.musicAvailable, uint8_t{0});
  }
  {  // a mix rate on the command line; the first pick stops and frees handle 0 before loading
    WindowFixture fixture;
    // A Music folder with one file in it, so start-up has a track to pick.
    std::filesystem::create_directory(fixture.Folder() / "Music");
    fixture.WriteFile("Music/a.xm", "x");
    GameWindow& window = fixture.Open("22050");
    // Only the first four calls are checked: the open at the given rate, the volume call, then the
    // stop and free of handle 0 before the track loads.
    QCOMPARE(fixture.music.calls.mid(0, 4),
             (QStringList{QStringLiteral("Open 22050"), QStringLiteral("Volume 0 64"),
                          QStringLiteral("Stop 0"), QStringLiteral("Free 0")}));
    QVERIFY(!fixture.Find<QWidget>("musicWarning")->isVisibleTo(&window));
    QVERIFY(fixture.Quit());
    // At quit, the last three calls stop and free handle 1, then close the output.
    QCOMPARE(
        fixture.music.calls.mid(fixture.music.calls.size() - 3),
        (QStringList{QStringLiteral("Stop 1"), QStringLiteral("Free 1"), QStringLiteral("Close")}));
  }
  {  // the output refuses the rate: the label shows, no box
    WindowFixture fixture;
    std::filesystem::create_directory(fixture.Folder() / "Music");
    // With no command line the output is asked for 44100, and with opens false that one call is
    // all there is.
    fixture.music.opens = false;
    GameWindow& window = fixture.Open();
    QCOMPARE(fixture.music.calls, QStringList{QStringLiteral("Open 44100")});
    QVERIFY(fixture.Find<QWidget>("musicWarning")->isVisibleTo(&window));
    QVERIFY(fixture.messages.shown.empty());
  }
  {  // not a number: the three-line error box, then no music
    WindowFixture fixture;
    std::filesystem::create_directory(fixture.Folder() / "Music");
    // A mix rate that is not a number makes no call to the output at all, not even the open.
    GameWindow& window = fixture.Open("fast please");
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
    QVERIFY(fixture.Find<QWidget>("musicWarning")->isVisibleTo(&window));
    QCOMPARE(fixture.state.musicAvailable, uint8_t{0});
  }
}

// The effects' output opens and their files are read at start-up, once the music's output is
// open, so that no effect of a match does either.
void WindowFilesTest::effectsAreLoadedAtStartUpAfterTheMusic() {
  WindowFixture fixture;
  std::filesystem::create_directory(fixture.Folder() / "Music");
  fixture.WriteFile("Music/a.xm", "x");
  // Runs inside Open when the effects are loaded: by then the music output has been opened at
  // 44100 and nothing else asked of it, so the effects come before the volume call and the track.
  fixture.onLoadEffects = [&] {
    QCOMPARE(fixture.music.calls, QStringList{QStringLiteral("Open 44100")});
  };
  fixture.Open();
  QCOMPARE(fixture.effectLoads, 1);
}

// A picture that is missing or not a picture is named, with its folder, in one warning at start;
// the game goes on without it.
void WindowFilesTest::unreadablePicturesAreNamedInAMessage() {
  WindowFixture fixture;
  // The fixture wrote every picture; removing one and spoiling another (a GIF header with nothing
  // after it) gives the two kinds of failure.
  std::filesystem::remove(fixture.Folder() / "Court.gif");
  fixture.WriteFile("Ball20.gif", "GIF89a but nothing more");
  GameWindow& window = fixture.Open();
  QCOMPARE(fixture.messages.shown.size(), std::size_t{1});
  const ShownMessage& box = fixture.messages.shown.back();
  QCOMPARE(box.icon, MessageIcon::Warning);
  QCOMPARE(box.title, QStringLiteral("Missing pictures"));
  // Four lines, with the two paths second and third in that order; the first and last lines are
  // not checked.
  QCOMPARE(box.lines.size(), 4);
  QCOMPARE(box.lines[1], QString::fromStdString((fixture.Folder() / "Court.gif").string()));
  QCOMPARE(box.lines[2], QString::fromStdString((fixture.Folder() / "Ball20.gif").string()));
  window.show();
  fixture.Click("playButton");
  QVERIFY(window.MatchRunning());

  // A second fixture with all its pictures shows no message at all.
  WindowFixture whole;
  whole.Open();
  QVERIFY(whole.messages.shown.empty());
}

}  // namespace korvane::testing
