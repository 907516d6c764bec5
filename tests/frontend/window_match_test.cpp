// Matches in the window: Play, the passes, the point flash, pause, stop, quit and the close box.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "tests/frontend/window_tests.h"

namespace korvane::testing {

namespace {

void ChooseLoopGame(frmMain& window, int loops) {
  window.optLGame->setChecked(true);
  window.ScrollL->setValue(loops);
}

int LitPixels(const QImage& image) {
  int lit = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) lit += (image.pixel(x, y) & 0xFFFFFF) != 0 ? 1 : 0;
  }
  return lit;
}

}  // namespace

// A loop game writes -1 to the score limit; the panel hides and Stop and Pause are enabled.
void WindowMatchTest::playStartsAMatchWithThePanelsChoices() {
  WindowFixture fixture;
  frmMain& window = fixture.Open();
  window.show();
  ChooseLoopGame(window, 250);
  window.optPScoring[2]->setChecked(true);
  QTest::mouseClick(window.cmdPlay, Qt::LeftButton);
  QCOMPARE(fixture.state.scoreLimit, int16_t{-1});
  QCOMPARE(fixture.state.loopsLeft, int16_t{250});
  QCOMPARE(fixture.state.progressiveStep, int16_t{2});
  QVERIFY(window.MatchRunning());
  QVERIFY(!window.FrameMain->isVisible());
  QVERIFY(window.mnuStop->isEnabled());
  QVERIFY(window.mnuPause->isEnabled());
  QVERIFY(!window.Title().TitleRunning());
  QVERIFY(!window.tmrTitle->isActive());  // played before the first title tick
  QCOMPARE(fixture.passTimer.lastDelayMs, 0);
  QCOMPARE(window.lblGameStats->text(), QStringLiteral("Scores: P0, C0"));

  // Enter presses "&Play!" while the panel is shown, whichever panel control has the focus.
  WindowFixture scoreFixture;
  frmMain& scoreWindow = scoreFixture.Open();
  scoreWindow.show();
  scoreWindow.ScrollS->setValue(42);
  scoreWindow.ScrollS->setFocus();
  QTest::keyClick(scoreWindow.ScrollS, Qt::Key_Return);
  QVERIFY(scoreWindow.MatchRunning());
  QCOMPARE(scoreFixture.state.scoreLimit, int16_t{42});
  QCOMPARE(scoreFixture.state.loopsLeft, int16_t{-1});
}

void WindowMatchTest::loopGameRunsToItsStatistics() {
  WindowFixture fixture;
  frmMain& window = fixture.Open();
  window.show();
  ChooseLoopGame(window, 3);
  window.cmdPlay_Click();
  window.OnPassTimer();
  QCOMPARE(window.lblLoop->text(), QStringLiteral("Loops left: 2"));
  QCOMPARE(fixture.passTimer.lastDelayMs, 20);
  fixture.state.options.speed = 9;
  window.OnPassTimer();
  QCOMPARE(fixture.passTimer.lastDelayMs, 4);
  fixture.clock.now += 125400;
  QVERIFY(fixture.RunMatchToEnd());
  QCOMPARE(window.lblLoop->text(), QStringLiteral("Loops left: 0"));
  QCOMPARE(window.lblPScore->text(), QStringLiteral("Score: 0"));
  QCOMPARE(window.lblCScore->text(), QStringLiteral("Score: 0"));
  QCOMPARE(window.lblWinner->text(), QStringLiteral("-"));
  QCOMPARE(window.lblSpentTime->text(), QStringLiteral("2min 5s"));
  QVERIFY(!window.shpDCross->isVisible());
  QVERIFY(window.lblWinner->isVisible());
  QVERIFY(window.FrameMain->isVisible());
  QVERIFY(!window.mnuStop->isEnabled());
  QVERIFY(!window.mnuPause->isEnabled());
  QVERIFY(window.tmrTitle->isActive());
  // The frame drawn last is on the court view: paddles and meters.
  QVERIFY(LitPixels(window.CourtView().Image()) > 0);
}

// With limit 10 and no progressive scoring the first point ends the match; the flash shows four
// stages of 75 ms each before the score line changes.
void WindowMatchTest::scoreGameEndsAtTheFirstPointWithItsFlash() {
  WindowFixture fixture;
  fixture.keys.held.insert(PlayKey::Left);  // away from the ball
  frmMain& window = fixture.Open();
  window.show();
  window.ScrollS->setValue(10);
  window.cmdPlay_Click();
  QVERIFY(fixture.RunMatchToEnd(5000));
  QCOMPARE(fixture.waits, (std::vector<int>{75, 75, 75, 75}));
  const bool playerWon = fixture.state.player.score == 10;
  QVERIFY(playerWon || fixture.state.cpu.score == 10);
  QCOMPARE(window.lblGameStats->text(),
           playerWon ? QStringLiteral("Scores: P10, C0") : QStringLiteral("Scores: P0, C10"));
  QCOMPARE(window.lblWinner->text(),
           playerWon ? QStringLiteral("Player") : QStringLiteral("Computer"));
  QVERIFY(std::count(fixture.effects.played.begin(), fixture.effects.played.end(),
                     playerWon ? "Score1" : "Score2") == 1);
}

void WindowMatchTest::pauseShowsTheBareCourtAndStopEndsTheMatch() {
  WindowFixture fixture;
  frmMain& window = fixture.Open();
  window.show();
  ChooseLoopGame(window, 100);
  window.cmdPlay_Click();
  window.OnPassTimer();
  window.OnPassTimer();
  window.mnuPause->trigger();
  QVERIFY(window.mnuPause->isChecked());
  QCOMPARE(fixture.state.paused, uint8_t{1});
  QVERIFY(window.imgPause->isVisible());
  // Without a court picture in the folder the bare court is plain black: no paddle, no meters.
  QCOMPARE(LitPixels(window.CourtView().Image()), 0);
  fixture.passTimer.active = false;
  window.OnPassTimer();  // a paused pass: no frame, and it waits for the next command
  QCOMPARE(window.lblLoop->text(), QStringLiteral("Loops left: 98"));
  QVERIFY(!fixture.passTimer.active);
  window.mnuStop->trigger();
  QVERIFY(fixture.passTimer.active);
  QVERIFY(fixture.RunMatchToEnd());
  QCOMPARE(window.lblLoop->text(), QStringLiteral("Loops left: 98"));
  QVERIFY(!window.imgPause->isVisible());
  QVERIFY(!window.mnuPause->isChecked());
  QVERIFY(!window.mnuPause->isEnabled());
  QVERIFY(window.CourtView().BackgroundPicture().isNull());
  QCOMPARE(fixture.state.paused, uint8_t{0});
  QCOMPARE(fixture.state.gameOver, uint8_t{0});
}

// The close box only asks: the pass finishes, the statistics come, then the title animation's next
// frame closes the program, which saves the options and lingers 400 ms.
void WindowMatchTest::closeBoxDuringAMatchEndsItThenTheProgram() {
  WindowFixture fixture;
  frmMain& window = fixture.Open();
  window.show();
  ChooseLoopGame(window, 100);
  window.cmdPlay_Click();
  window.OnPassTimer();
  QVERIFY(!window.close());
  QVERIFY(window.isVisible());
  QCOMPARE(fixture.state.quitRequested, uint8_t{1});
  QVERIFY(fixture.RunMatchToEnd());
  QCOMPARE(window.lblLoop->text(), QStringLiteral("Loops left: 98"));
  QVERIFY(window.FrameMain->isVisible());
  QVERIFY(!window.Unloaded());
  QVERIFY(window.tmrTitle->isActive());
  window.tmrTitle_Timer();
  window.OnTitleTimer();
  QVERIFY(!window.Unloaded());
  window.OnTitleTimer();
  QVERIFY(window.Unloaded());
  QVERIFY(!window.isVisible());
  QCOMPARE(fixture.ReadFile("Korvane.cfg"), std::optional<std::string>("5,4,1,1,0\r\n"));
  QCOMPARE(fixture.waits.back(), 400);
  QCOMPARE(fixture.effects.played.back(), std::string("Score1"));
  QVERIFY(!window.tmrStatus->isActive());
}

// Quit between matches: the title animation draws its frame, then closes the window.
void WindowMatchTest::quitDuringTheTitleClosesAfterTheFrame() {
  WindowFixture fixture;
  frmMain& window = fixture.Open();
  window.show();
  window.tmrTitle_Timer();
  QVERIFY(!window.tmrTitle->isActive());
  window.OnTitleTimer();
  window.mnuQuit->trigger();
  QCOMPARE(fixture.state.quitRequested, uint8_t{1});
  QVERIFY(!window.Unloaded());
  window.OnTitleTimer();  // the frame in which the request is seen
  QVERIFY(!window.Unloaded());
  window.OnTitleTimer();
  QVERIFY(window.Unloaded());
  QVERIFY(fixture.ReadFile("Korvane.cfg").has_value());
}

void WindowMatchTest::titleAnimationBouncesAndWaitsBySpeed() {
  WindowFixture fixture;
  fixture.random = LenientRandom({586.5 / 588, 0.5, 0.99, 0.0});
  frmMain& window = fixture.Open();
  window.tmrTitle_Timer();
  QCOMPARE(window.Title().Ball(), (TitleBall{586, 58, 4, 1}));
  window.OnTitleTimer();
  QCOMPARE(window.Title().Ball(), (TitleBall{590, 59, -4, 1}));
  QCOMPARE(fixture.effects.played, (std::vector<std::string>{"Ballhit1"}));
  QCOMPARE(fixture.titleTimer.lastDelayMs, 25);
  window.mnuSpd[9]->trigger();
  window.mnuSounds->trigger();
  window.OnTitleTimer();
  QCOMPARE(fixture.titleTimer.lastDelayMs, 5);
  QCOMPARE(fixture.effects.played.size(), std::size_t{1});
}

// While a message box is open the match stands still; a pass that fell due runs when it closes.
void WindowMatchTest::messageBoxHoldsTheMatch() {
  WindowFixture fixture;
  frmMain& window = fixture.Open();
  ChooseLoopGame(window, 100);
  window.cmdPlay_Click();
  window.OnPassTimer();
  QString loopDuringBox;
  fixture.messages.whileShown = [&] {
    window.OnPassTimer();
    loopDuringBox = window.lblLoop->text();
  };
  window.mnuAbout->trigger();
  QCOMPARE(loopDuringBox, QStringLiteral("Loops left: 99"));
  QCOMPARE(window.lblLoop->text(), QStringLiteral("Loops left: 98"));
}

// A panel button's click that reaches its handler after the match has started changes nothing in
// the running match; the panel works again once the match has ended.
void WindowMatchTest::panelClicksLandingDuringAMatchDoNothing() {
  WindowFixture fixture;
  frmMain& window = fixture.Open();
  window.show();
  fixture.WriteFile("Game.cfg", "#TRUE#,7,8,2\r\n");
  ChooseLoopGame(window, 3);
  window.cmdPlay_Click();
  QVERIFY(window.MatchRunning());
  emit window.cmdLoad->clicked();
  emit window.cmdDefaults->clicked();
  emit window.cmdSave->clicked();
  emit window.cmdPlay->clicked();
  QCOMPARE(fixture.state.scoreLimit, int16_t{-1});
  QCOMPARE(fixture.state.loopsLeft, int16_t{3});
  QCOMPARE(fixture.state.progressiveStep, int16_t{0});
  QVERIFY(window.optLGame->isChecked());
  QCOMPARE(fixture.ReadFile("Game.cfg"), std::optional<std::string>("#TRUE#,7,8,2\r\n"));
  QVERIFY(fixture.RunMatchToEnd());
  window.cmdLoad->click();
  QVERIFY(window.optSGame->isChecked());
  QCOMPARE(window.ScrollS->value(), 7);
}

// Alt+L then Enter at once: the settings are loaded first and the match plays them.
void WindowMatchTest::accessKeysActInTheOrderTyped() {
  WindowFixture fixture;
  frmMain& window = fixture.Open();
  window.show();
  QApplication::setActiveWindow(&window);
  QVERIFY(QTest::qWaitForWindowActive(&window));
  fixture.WriteFile("Game.cfg", "#FALSE#,7,8,2\r\n");
  QTest::keyClick(&window, Qt::Key_L, Qt::AltModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QVERIFY(window.MatchRunning());
  QCOMPARE(fixture.state.scoreLimit, int16_t{-1});
  QCOMPARE(fixture.state.loopsLeft, int16_t{8});
  QCOMPARE(fixture.state.progressiveStep, int16_t{2});
}

}  // namespace korvane::testing
