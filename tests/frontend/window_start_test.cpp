// The window as it opens: controls, places, stacking, texts, fonts, menus and their check marks.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "tests/frontend/window_tests.h"

namespace korvane::testing {

namespace {

// The lookup is by object name and searches every descendant of the window.
template <typename Control>
Control* Find(QWidget& window, const char* name) {
  auto* control = window.findChild<Control*>(QString::fromLatin1(name));
  // A missing name aborts the whole test run instead of returning null, so a renamed control fails
  // at once.
  if (control == nullptr) qFatal("no control %s", name);
  return control;
}

// Later siblings are drawn above earlier ones.
int StackIndex(QWidget* control) {
  // The result only means something when compared with a sibling under the same parent.
  return static_cast<int>(control->parentWidget()->children().indexOf(control));
}

}  // namespace

void WindowStartTest::windowIsFixedAndTitled() {
  WindowFixture fixture;
  frmMain& window = fixture.Open();
  QCOMPARE(window.windowTitle(), QStringLiteral("Korvane 1.1"));
  // The client area is 640x500 even before the window is shown.
  QCOMPARE(window.centralWidget()->size(), QSize(640, 500));
  window.show();
  // Equal minimum and maximum sizes leave the user no way to resize the window.
  QCOMPARE(window.minimumSize(), window.maximumSize());
  QCOMPARE(window.centralWidget()->size(), QSize(640, 500));
}

// Each control's parent, place and size, as the layout gives them.
void WindowStartTest::controlsSitWhereTheLayoutPutsThem() {
  WindowFixture fixture;
  frmMain& window = fixture.Open();
  // Each entry holds an object name, the object name expected for its parent, and the geometry
  // relative to that parent.
  struct Placed {
    const char* name;
    const char* parent;
    QRect geometry;
  };
  // The bottom strip runs from y 480 to 500. lblStatus spans its full width, while lblGameStats
  // (352+152=504) and lblLoop (504+136=640) lie over its right part. In Frame1 the three buttons
  // tile 8..208..416..616, and cmdPlay spans the same 8..616 below them. In Frame3 each limit
  // label ends where its scroll bar ends: 264+32=296 for ScrollS and 568+32=600 for ScrollL.
  const Placed placed[] = {
      {"FrameMain", "frmMainClient", {0, 0, 640, 480}},
      {"picMain", "frmMainClient", {0, 0, 640, 480}},
      {"picBuffer", "frmMainClient", {0, 0, 640, 480}},
      {"lblLoop", "frmMainClient", {504, 480, 136, 20}},
      {"lblGameStats", "frmMainClient", {352, 480, 152, 20}},
      {"lblStatus", "frmMainClient", {0, 480, 640, 20}},
      {"picTitle", "FrameMain", {8, 16, 624, 152}},
      {"Frame1", "FrameMain", {8, 168, 624, 176}},
      {"Frame2", "FrameMain", {8, 344, 624, 128}},
      {"lblMusic", "FrameMain", {8, 0, 624, 17}},
      {"cmdSave", "Frame1", {8, 128, 200, 17}},
      {"cmdLoad", "Frame1", {208, 128, 208, 17}},
      {"cmdDefaults", "Frame1", {416, 128, 200, 17}},
      {"cmdPlay", "Frame1", {8, 144, 608, 25}},
      {"Frame3", "Frame1", {8, 16, 608, 63}},
      {"Frame4", "Frame1", {8, 80, 608, 40}},
      {"optSGame", "Frame3", {8, 16, 256, 13}},
      {"optLGame", "Frame3", {312, 16, 256, 13}},
      {"ScrollS", "Frame3", {8, 32, 288, 17}},
      {"ScrollL", "Frame3", {312, 32, 288, 17}},
      {"lblSLimit", "Frame3", {264, 16, 32, 17}},
      {"lblLLimit", "Frame3", {568, 16, 32, 17}},
      {"optPScoring(0)", "Frame4", {8, 16, 145, 17}},
      {"optPScoring(3)", "Frame4", {456, 16, 145, 17}},
      {"shpDCross", "Frame2", {8, 16, 608, 104}},
      {"Label2", "Frame2", {208, 16, 200, 17}},
      {"lblSpentTime", "Frame2", {208, 96, 200, 17}},
      {"imgPause", "picMain", {160, 208, 320, 64}},
      {"picBall(32)", "frmMainClient", {0, 0, 64, 32}},
  };
  // Find stops the run on a missing name, so every listed control must exist.
  for (const auto& control : placed) {
    QWidget* widget = Find<QWidget>(window, control.name);
    // Parents are compared by object name, not by pointer.
    QCOMPARE(widget->parentWidget()->objectName(), QString::fromLatin1(control.parent));
    QCOMPARE(widget->geometry(), control.geometry);
  }
}

void WindowStartTest::stackingPutsThePanelAboveTheCourt() {
  WindowFixture fixture;
  frmMain& window = fixture.Open();
  // FrameMain, picMain and picBuffer all cover 0,0,640,480, so only this order decides which one
  // is seen.
  QVERIFY(StackIndex(window.FrameMain) > StackIndex(window.picMain));
  QVERIFY(StackIndex(window.picMain) > StackIndex(window.picBuffer));
  // Both labels overlap lblStatus in the bottom strip, so they must lie above it to stay readable.
  QVERIFY(StackIndex(window.lblGameStats) > StackIndex(window.lblStatus));
  QVERIFY(StackIndex(window.lblLoop) > StackIndex(window.lblStatus));
  // shpDCross covers the whole inside of Frame2 (8,16,608,104), which includes lblWinner's area.
  QVERIFY(StackIndex(window.shpDCross) > StackIndex(window.lblWinner));
  QVERIFY(StackIndex(window.picTitle) > StackIndex(window.lblMusic));
}

void WindowStartTest::startStatesAndTexts() {
  WindowFixture fixture;
  frmMain& window = fixture.Open();
  // isVisible is only true once the window itself is shown, so the visibility checks come after
  // show.
  window.show();
  QVERIFY(window.FrameMain->isVisible());
  QVERIFY(window.shpDCross->isVisible());
  // lblMusic already holds its warning text here but starts hidden.
  QVERIFY(!window.lblMusic->isVisible());
  QVERIFY(!window.imgPause->isVisible());
  QVERIFY(!window.picBuffer->isVisible());
  QCOMPARE(window.lblGameStats->text(), QStringLiteral("Scores: P0, C0"));
  QCOMPARE(window.lblLoop->text(), QString());
  QCOMPARE(window.cmdPlay->text(), QStringLiteral("&Play!"));
  QVERIFY(window.cmdPlay->isDefault());
  QCOMPARE(window.cmdSave->text(), QStringLiteral("&Save settings"));
  QCOMPARE(window.cmdLoad->text(), QStringLiteral("&Load settings"));
  QCOMPARE(window.cmdDefaults->text(), QStringLiteral("&Default settings"));
  QCOMPARE(window.Frame1->title(), QStringLiteral("Start new game:"));
  QCOMPARE(window.Frame2->title(), QStringLiteral("End game statistics:"));
  QCOMPARE(window.Frame3->title(), QStringLiteral("Game type:"));
  QCOMPARE(window.Frame4->title(), QStringLiteral("Progressive scoring system:"));
  QCOMPARE(window.optSGame->text(), QStringLiteral("Score game, score limit:"));
  QCOMPARE(window.optLGame->text(), QStringLiteral("Loop game, loop limit (game loops):"));
  QCOMPARE(window.optPScoring[0]->text(), QStringLiteral("&0 (no progressive scoring)"));
  QCOMPARE(window.optPScoring[3]->text(), QStringLiteral("&3"));
  QVERIFY(window.optSGame->isChecked());
  QVERIFY(window.optPScoring[0]->isChecked());
  // The start value 150 is within the 1..600 range and matches lblSLimit's "150", as ScrollL's
  // 4000 matches lblLLimit.
  QCOMPARE(window.ScrollS->value(), 150);
  QCOMPARE(window.ScrollS->minimum(), 1);
  QCOMPARE(window.ScrollS->maximum(), 600);
  QCOMPARE(window.ScrollS->pageStep(), 50);
  QCOMPARE(window.ScrollL->value(), 4000);
  QCOMPARE(window.ScrollL->maximum(), 12000);
  QCOMPARE(window.ScrollL->pageStep(), 250);
  QCOMPARE(window.lblSLimit->text(), QStringLiteral("150"));
  QCOMPARE(window.lblLLimit->text(), QStringLiteral("4000"));
  QCOMPARE(window.lblMusic->text(),
           QStringLiteral("Music won't play. Try starting Korvane with Hz supported by your sound "
                          "card, ie. \"Korvane.exe 22050\""));
  QCOMPARE(Find<QLabel>(window, "Label5")->text(), QStringLiteral("Time spent:"));
  QVERIFY(window.lblStatus->font().bold());
  QCOMPARE(window.lblStatus->font().family(), QStringLiteral("DejaVu Sans"));
  QVERIFY(window.cmdPlay->font().bold());
  QVERIFY(!window.optSGame->font().bold());
  QCOMPARE(window.tmrStatus->interval(), 100);
  QCOMPARE(window.tmrTitle->interval(), 100);
  // Both 100 ms timers are already running after Open, without show.
  QVERIFY(window.tmrStatus->isActive());
  QVERIFY(window.tmrTitle->isActive());
}

// Choosing a game type leaves the scoring step alone, and the other way round.
void WindowStartTest::optionGroupsAreIndependent() {
  WindowFixture fixture;
  frmMain& window = fixture.Open();
  window.show();
  // The point (6,6) lies within the 13-pixel height of optLGame.
  QTest::mouseClick(window.optLGame, Qt::LeftButton, {}, QPoint(6, 6));
  QVERIFY(window.optLGame->isChecked());
  QVERIFY(!window.optSGame->isChecked());
  // The two option groups sit in different frames (Frame3 and Frame4), so each group is mutually
  // exclusive only among its own buttons.
  QVERIFY(window.optPScoring[0]->isChecked());
  // The point (6,8) lies within the 17-pixel height of the scoring buttons.
  QTest::mouseClick(window.optPScoring[2], Qt::LeftButton, {}, QPoint(6, 8));
  QVERIFY(window.optPScoring[2]->isChecked());
  QVERIFY(!window.optPScoring[0]->isChecked());
  QVERIFY(window.optLGame->isChecked());
}

void WindowStartTest::menusWithShortcutsAndDefaultCheckMarks() {
  WindowFixture fixture;
  // The menu state is checked without showing the window.
  frmMain& window = fixture.Open();
  QCOMPARE(window.mnuStop->text(), QStringLiteral("&Stop"));
  QCOMPARE(window.mnuStop->shortcut(), QKeySequence(Qt::Key_F4));
  QVERIFY(!window.mnuStop->isEnabled());
  QCOMPARE(window.mnuPause->text(), QStringLiteral("&Pause"));
  QCOMPARE(window.mnuPause->shortcut(), QKeySequence(Qt::Key_F1));
  QVERIFY(!window.mnuPause->isEnabled());
  QVERIFY(!window.mnuPause->isChecked());
  QCOMPARE(window.mnuSpd[1]->text(), QStringLiteral("&1 (Slow)"));
  QCOMPARE(window.mnuSpd[5]->text(), QStringLiteral("&5 (Default)"));
  QCOMPARE(window.mnuSpd[9]->text(), QStringLiteral("&9 (Fast)"));
  QCOMPARE(window.mnuVol[0]->text(), QStringLiteral("&0 (Mute)"));
  QCOMPARE(window.mnuVol[8]->text(), QStringLiteral("&8 (Loud)"));
  QCOMPARE(window.mnuAssists->text(), QStringLiteral("In-game &assistants"));
  QCOMPARE(window.mnuSong->text(), QStringLiteral("&Random song"));
  QCOMPARE(window.mnuWeb->text(), QStringLiteral("&Visit Brindle's HQ"));
  // Exactly one speed entry, 5, is checked among indices 1..9.
  for (std::size_t i = 1; i <= 9; ++i) QCOMPARE(window.mnuSpd[i]->isChecked(), i == 5);
  // Exactly one volume entry, 4, is checked among indices 0..8.
  for (std::size_t i = 0; i <= 8; ++i) QCOMPARE(window.mnuVol[i]->isChecked(), i == 4);
  QVERIFY(window.mnuSounds->isChecked());
  QVERIFY(window.mnuAssists->isChecked());
  QVERIFY(!window.mnuHard->isChecked());
  QCOMPARE(fixture.state.options, kDefaultOptions);
  // The status text is built from the default speed 5 and volume 4, with nothing after "Now
  // playing:" before the closing separator.
  QCOMPARE(fixture.state.statusText,
           std::string("Korvane 1.1 :: Speed 5 :: Music volume 4 :: Now playing:  :: "));
  // Open alone already fills the meter boxes in state.
  QCOMPARE(fixture.state.cpu.smashBar.left, 615);
  QCOMPARE(fixture.state.player.boostLamp, (Box{35, 455, 70, 470}));
}

}  // namespace korvane::testing
