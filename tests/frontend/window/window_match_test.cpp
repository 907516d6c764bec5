// Matches in the window: Play, the passes, the point flash, pause, stop, quit and the close box.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "frontend/window/court_view.h"
#include "tests/frontend/window/window_tests.h"

namespace korvane::testing {

namespace {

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
  GameWindow& window = fixture.Open();
  window.show();
  fixture.ChooseLoopGame(250);
  fixture.Find<QRadioButton>("stepButton2")->setChecked(true);
  QTest::mouseClick(fixture.Find<QWidget>("playButton"), Qt::LeftButton);
  QCOMPARE(fixture.state.scoreLimit, int16_t{-1});
  QCOMPARE(fixture.state.loopsLeft, int16_t{250});
  QCOMPARE(fixture.state.progressiveStep, int16_t{2});
  QVERIFY(window.MatchRunning());
  QVERIFY(!fixture.Find<QWidget>("titleScreen")->isVisible());
  QVERIFY(fixture.Item("stopItem")->isEnabled());
  QVERIFY(fixture.Item("pauseItem")->isEnabled());
  QVERIFY(!fixture.TitleStartTimer().active);  // played before the title ball's first start
  QCOMPARE(fixture.PassTimer().lastDelayMs, 0);
  QCOMPARE(fixture.LabelText("scoreLine"), QStringLiteral("Scores: P0, C0"));
  QVERIFY(fixture.Find<QWidget>("courtView")->hasFocus() || !window.isActiveWindow());

  // Enter presses "&Play!" while the panel is shown, whichever panel control has the focus.
  WindowFixture scoreFixture;
  GameWindow& scoreWindow = scoreFixture.Open();
  scoreWindow.show();
  auto* scoreLimit = scoreFixture.Find<QScrollBar>("scoreLimitBar");
  scoreLimit->setValue(42);
  scoreLimit->setFocus();
  QTest::keyClick(scoreLimit, Qt::Key_Return);
  QVERIFY(scoreWindow.MatchRunning());
  QCOMPARE(scoreFixture.state.scoreLimit, int16_t{42});
  QCOMPARE(scoreFixture.state.loopsLeft, int16_t{-1});
}

void WindowMatchTest::loopGameRunsToItsStatistics() {
  WindowFixture fixture;
  GameWindow& window = fixture.Open();
  window.show();
  fixture.ChooseLoopGame(3);
  fixture.Click("playButton");
  fixture.PassTimer().Fire();
  QCOMPARE(fixture.LabelText("loopLine"), QStringLiteral("Loops left: 2"));
  QCOMPARE(fixture.PassTimer().lastDelayMs, 20);
  fixture.Item("speedItem9")->trigger();
  fixture.PassTimer().Fire();
  QCOMPARE(fixture.PassTimer().lastDelayMs, 4);
  fixture.clock.now += 125400;
  QVERIFY(fixture.RunMatchToEnd());
  QCOMPARE(fixture.LabelText("loopLine"), QStringLiteral("Loops left: 0"));
  QCOMPARE(fixture.LabelText("playerScore"), QStringLiteral("Score: 0"));
  QCOMPARE(fixture.LabelText("computerScore"), QStringLiteral("Score: 0"));
  QCOMPARE(fixture.LabelText("winner"), QStringLiteral("-"));
  QCOMPARE(fixture.LabelText("timeSpent"), QStringLiteral("2min 5s"));
  QVERIFY(!fixture.Find<QWidget>("statisticsCover")->isVisible());
  QVERIFY(fixture.Find<QWidget>("winner")->isVisible());
  QVERIFY(fixture.Find<QWidget>("titleScreen")->isVisible());
  QVERIFY(!fixture.Item("stopItem")->isEnabled());
  QVERIFY(!fixture.Item("pauseItem")->isEnabled());
  QVERIFY(fixture.TitleStartTimer().active);
  // The frame drawn last is on the court view: paddles and meters.
  QVERIFY(LitPixels(fixture.CourtImage()) > 0);
}

// With limit 10 and no progressive scoring the first point ends the match; the flash shows four
// stages of 75 ms each before the score line changes. The serve draw sends the ball to the player,
// who holds Left away from it: the computer wins the point.
void WindowMatchTest::scoreGameEndsAtTheFirstPointWithItsFlash() {
  WindowFixture fixture;
  fixture.random = LenientRandom({0.0});
  fixture.keys.held.insert(PlayKey::Left);
  GameWindow& window = fixture.Open();
  window.show();
  fixture.Find<QScrollBar>("scoreLimitBar")->setValue(10);
  fixture.Click("playButton");
  QCOMPARE(fixture.state.ball.vz, int16_t{-1});
  QVERIFY(fixture.RunMatchToEnd(5000));
  QCOMPARE(fixture.waits, (std::vector<int>{75, 75, 75, 75}));
  QCOMPARE(fixture.state.cpu.score, int16_t{10});
  QCOMPARE(fixture.state.player.score, int16_t{0});
  QCOMPARE(fixture.LabelText("scoreLine"), QStringLiteral("Scores: P0, C10"));
  QCOMPARE(fixture.LabelText("winner"), QStringLiteral("Computer"));
  QCOMPARE(fixture.LabelText("computerScore"), QStringLiteral("Score: 10"));
  QCOMPARE(std::count(fixture.effects.played.begin(), fixture.effects.played.end(), "Score2"), 1);
  QCOMPARE(std::count(fixture.effects.played.begin(), fixture.effects.played.end(), "Score1"), 0);
}

void WindowMatchTest::pauseShowsTheBareCourtAndStopEndsTheMatch() {
  WindowFixture fixture;
  GameWindow& window = fixture.Open();
  window.show();
  fixture.ChooseLoopGame(100);
  fixture.Click("playButton");
  fixture.PassTimer().Fire();
  fixture.PassTimer().Fire();
  QAction* pause = fixture.Item("pauseItem");
  pause->trigger();
  QVERIFY(pause->isChecked());
  QVERIFY(fixture.Find<CourtView>("courtView")->PauseBannerShown());
  // Without a court picture in the folder the bare court is plain black: no paddle, no meters.
  QCOMPARE(LitPixels(fixture.CourtImage()), 0);
  fixture.PassTimer().Fire();  // a paused pass: no frame, and it waits for the next command
  QCOMPARE(fixture.state.paused, uint8_t{1});  // the match took the request at its pass
  QCOMPARE(fixture.LabelText("loopLine"), QStringLiteral("Loops left: 98"));
  QVERIFY(!fixture.PassTimer().active);
  fixture.Item("stopItem")->trigger();
  QVERIFY(fixture.PassTimer().active);
  QVERIFY(fixture.RunMatchToEnd());
  QCOMPARE(fixture.LabelText("loopLine"), QStringLiteral("Loops left: 98"));
  QVERIFY(!fixture.Find<CourtView>("courtView")->PauseBannerShown());
  QVERIFY(!pause->isChecked());
  QVERIFY(!pause->isEnabled());
  QCOMPARE(fixture.state.paused, uint8_t{0});
  QCOMPARE(fixture.state.gameOver, uint8_t{0});
}

// The close box only asks: the pass finishes, the statistics come, then the title animation's next
// frame closes the program, which saves the options and lingers 400 ms.
void WindowMatchTest::closeBoxDuringAMatchEndsItThenTheProgram() {
  WindowFixture fixture;
  GameWindow& window = fixture.Open();
  window.show();
  fixture.ChooseLoopGame(100);
  fixture.Click("playButton");
  fixture.PassTimer().Fire();
  QVERIFY(!window.close());
  QVERIFY(window.isVisible());
  QVERIFY(fixture.RunMatchToEnd());
  QCOMPARE(fixture.state.quitRequested, uint8_t{1});  // the match took the request at its pass
  QCOMPARE(fixture.LabelText("loopLine"), QStringLiteral("Loops left: 98"));
  QVERIFY(fixture.Find<QWidget>("titleScreen")->isVisible());
  QVERIFY(!window.ShutDownDone());
  QVERIFY(fixture.TitleStartTimer().active);
  fixture.TitleStartTimer().Fire();
  fixture.TitleTimer().Fire();
  QVERIFY(!window.ShutDownDone());
  fixture.TitleTimer().Fire();
  QVERIFY(window.ShutDownDone());
  QVERIFY(!window.isVisible());
  QCOMPARE(fixture.ReadFile("Korvane.cfg"), std::optional<std::string>("5,4,1,1,0\r\n"));
  QCOMPARE(fixture.waits.back(), 400);
  QCOMPARE(fixture.effects.played.back(), std::string("Score1"));
  QVERIFY(!fixture.StatusTimer().active);
  QVERIFY(!fixture.TitleTimer().active);
}

// Quit between matches: the title animation draws its frame, then closes the window.
void WindowMatchTest::quitDuringTheTitleClosesAfterTheFrame() {
  WindowFixture fixture;
  GameWindow& window = fixture.Open();
  window.show();
  fixture.TitleStartTimer().Fire();
  QVERIFY(!fixture.TitleStartTimer().active);
  fixture.TitleTimer().Fire();
  fixture.Item("quitItem")->trigger();
  QVERIFY(!window.ShutDownDone());
  fixture.TitleTimer().Fire();  // the frame in which the request is seen
  QVERIFY(!window.ShutDownDone());
  fixture.TitleTimer().Fire();
  QVERIFY(window.ShutDownDone());
  QVERIFY(fixture.ReadFile("Korvane.cfg").has_value());
}

void WindowMatchTest::titleAnimationBouncesAndWaitsBySpeed() {
  WindowFixture fixture;
  fixture.random = LenientRandom({586.5 / 588, 0.5, 0.99, 0.0});
  GameWindow& window = fixture.Open();
  fixture.TitleStartTimer().Fire();
  const TitleAnimator& title = window.Game().Title();
  QCOMPARE(title.Ball(), (TitleBall{586, 58, 4, 1}));
  fixture.TitleTimer().Fire();
  QCOMPARE(title.Ball(), (TitleBall{590, 59, -4, 1}));
  QCOMPARE(fixture.effects.played, (std::vector<std::string>{"Ballhit1"}));
  QCOMPARE(fixture.TitleTimer().lastDelayMs, 25);
  fixture.Item("speedItem9")->trigger();
  fixture.Item("soundsOnItem")->trigger();
  fixture.TitleTimer().Fire();
  QCOMPARE(fixture.TitleTimer().lastDelayMs, 5);
  QCOMPARE(fixture.effects.played.size(), std::size_t{1});
}

// While a message box is open the match stands still; a pass that fell due runs when it closes.
void WindowMatchTest::messageBoxHoldsTheMatch() {
  WindowFixture fixture;
  fixture.Open();
  fixture.ChooseLoopGame(100);
  fixture.Click("playButton");
  fixture.PassTimer().Fire();
  QString loopDuringBox;
  fixture.messages.whileShown = [&] {
    fixture.PassTimer().Fire();
    loopDuringBox = fixture.LabelText("loopLine");
  };
  fixture.Item("aboutItem")->trigger();
  QCOMPARE(loopDuringBox, QStringLiteral("Loops left: 99"));
  QCOMPARE(fixture.LabelText("loopLine"), QStringLiteral("Loops left: 98"));
}

// A panel button's click that reaches its handler after the match has started changes nothing in
// the running match; the panel works again once the match has ended.
void WindowMatchTest::panelClicksLandingDuringAMatchDoNothing() {
  WindowFixture fixture;
  GameWindow& window = fixture.Open();
  window.show();
  fixture.WriteFile("Game.cfg", "#TRUE#,7,8,2\r\n");
  fixture.ChooseLoopGame(3);
  fixture.Click("playButton");
  QVERIFY(window.MatchRunning());
  for (const char* button : {"loadButton", "defaultsButton", "saveButton", "playButton"}) {
    emit fixture.Find<QAbstractButton>(button)->clicked();
  }
  QCOMPARE(fixture.state.scoreLimit, int16_t{-1});
  QCOMPARE(fixture.state.loopsLeft, int16_t{3});
  QCOMPARE(fixture.state.progressiveStep, int16_t{0});
  QVERIFY(fixture.Find<QRadioButton>("loopGameButton")->isChecked());
  QCOMPARE(fixture.ReadFile("Game.cfg"), std::optional<std::string>("#TRUE#,7,8,2\r\n"));
  QVERIFY(fixture.RunMatchToEnd());
  fixture.Click("loadButton");
  QVERIFY(fixture.Find<QRadioButton>("scoreGameButton")->isChecked());
  QCOMPARE(fixture.Find<QScrollBar>("scoreLimitBar")->value(), 7);
}

// Alt+L then Enter at once: the settings are loaded first and the match plays them.
void WindowMatchTest::accessKeysActInTheOrderTyped() {
  WindowFixture fixture;
  GameWindow& window = fixture.Open();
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
