// The window as it opens: controls, places, stacking, texts, fonts, menus and their check marks.
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "frontend/window/court_view.h"
#include "tests/frontend/window/window_tests.h"

namespace korvane::testing {

namespace {

// Later siblings are drawn above earlier ones.
int StackIndex(QWidget* control) {
  return static_cast<int>(control->parentWidget()->children().indexOf(control));
}

}  // namespace

// The window opens with its 640 x 500 game area and can grow, never shrink below it.
void WindowStartTest::windowOpensAtItsSizeAndTitle() {
  WindowFixture fixture;
  GameWindow& window = fixture.Open();
  QCOMPARE(window.windowTitle(), QStringLiteral("Korvane 1.1"));
  window.ShowAsRemembered();
  QCOMPARE(window.centralWidget()->size(), QSize(640, 500));
  QCOMPARE(fixture.Find<QWidget>("stage")->geometry(), QRect(0, 0, 640, 500));
  QCOMPARE(window.centralWidget()->minimumSize(), QSize(640, 500));
  QVERIFY(window.maximumWidth() > 640);
}

// Each control's parent, place and size, as the layout gives them.
void WindowStartTest::controlsSitWhereTheLayoutPutsThem() {
  WindowFixture fixture;
  fixture.Open();
  struct Placed {
    const char* name;
    const char* parent;
    QRect geometry;
  };
  const Placed placed[] = {
      {"titleScreen", "stage", {0, 0, 640, 480}},
      {"courtView", "stage", {0, 0, 640, 480}},
      {"loopLine", "stage", {504, 480, 136, 20}},
      {"scoreLine", "stage", {352, 480, 152, 20}},
      {"statusLine", "stage", {0, 480, 640, 20}},
      {"titleBanner", "titleScreen", {8, 16, 624, 152}},
      {"setupPanel", "titleScreen", {8, 168, 624, 176}},
      {"statisticsPanel", "titleScreen", {8, 344, 624, 128}},
      {"musicWarning", "titleScreen", {8, 0, 624, 17}},
      {"saveButton", "setupPanel", {8, 128, 200, 17}},
      {"loadButton", "setupPanel", {208, 128, 208, 17}},
      {"defaultsButton", "setupPanel", {416, 128, 200, 17}},
      {"playButton", "setupPanel", {8, 144, 608, 25}},
      {"gameTypeFrame", "setupPanel", {8, 16, 608, 63}},
      {"scoringFrame", "setupPanel", {8, 80, 608, 40}},
      {"scoreGameButton", "gameTypeFrame", {8, 16, 256, 13}},
      {"loopGameButton", "gameTypeFrame", {312, 16, 256, 13}},
      {"scoreLimitBar", "gameTypeFrame", {8, 32, 288, 17}},
      {"loopLimitBar", "gameTypeFrame", {312, 32, 288, 17}},
      {"scoreLimitLabel", "gameTypeFrame", {264, 16, 32, 17}},
      {"loopLimitLabel", "gameTypeFrame", {568, 16, 32, 17}},
      {"stepButton0", "scoringFrame", {8, 16, 145, 17}},
      {"stepButton3", "scoringFrame", {456, 16, 145, 17}},
      {"statisticsCover", "statisticsPanel", {8, 16, 608, 104}},
      {"winnerCaption", "statisticsPanel", {208, 16, 200, 17}},
      {"timeSpent", "statisticsPanel", {208, 96, 200, 17}},
  };
  for (const auto& control : placed) {
    QWidget* widget = fixture.Find<QWidget>(control.name);
    QCOMPARE(widget->parentWidget()->objectName(), QString::fromLatin1(control.parent));
    QCOMPARE(widget->geometry(), control.geometry);
  }
}

void WindowStartTest::stackingPutsThePanelAboveTheCourt() {
  WindowFixture fixture;
  fixture.Open();
  const auto index = [&](const char* name) { return StackIndex(fixture.Find<QWidget>(name)); };
  QVERIFY(index("titleScreen") > index("courtView"));
  QVERIFY(index("scoreLine") > index("statusLine"));
  QVERIFY(index("loopLine") > index("statusLine"));
  QVERIFY(index("statisticsCover") > index("winner"));
  QVERIFY(index("titleBanner") > index("musicWarning"));
}

void WindowStartTest::startStatesAndTexts() {
  WindowFixture fixture;
  GameWindow& window = fixture.Open();
  window.show();
  QVERIFY(fixture.Find<QWidget>("titleScreen")->isVisible());
  QVERIFY(fixture.Find<QWidget>("statisticsCover")->isVisible());
  QVERIFY(!fixture.Find<QWidget>("musicWarning")->isVisible());
  QVERIFY(!fixture.Find<CourtView>("courtView")->PauseBannerShown());
  QCOMPARE(fixture.Find<QLabel>("scoreLine")->text(), QStringLiteral("Scores: P0, C0"));
  QCOMPARE(fixture.Find<QLabel>("loopLine")->text(), QString());
  auto* play = fixture.Find<QPushButton>("playButton");
  QCOMPARE(play->text(), QStringLiteral("&Play!"));
  QVERIFY(play->isDefault());
  QCOMPARE(fixture.Find<QPushButton>("saveButton")->text(), QStringLiteral("&Save settings"));
  QCOMPARE(fixture.Find<QPushButton>("loadButton")->text(), QStringLiteral("&Load settings"));
  QCOMPARE(fixture.Find<QPushButton>("defaultsButton")->text(),
           QStringLiteral("&Default settings"));
  const std::pair<const char*, const char*> frames[] = {
      {"setupPanel", "Start new game:"},
      {"statisticsPanel", "End game statistics:"},
      {"gameTypeFrame", "Game type:"},
      {"scoringFrame", "Progressive scoring system:"}};
  for (const auto& [name, title] : frames) {
    QCOMPARE(fixture.Find<QGroupBox>(name)->title(), QString::fromLatin1(title));
  }
  auto* scoreGame = fixture.Find<QRadioButton>("scoreGameButton");
  QCOMPARE(scoreGame->text(), QStringLiteral("Score game, score limit:"));
  QCOMPARE(fixture.Find<QRadioButton>("loopGameButton")->text(),
           QStringLiteral("Loop game, loop limit (game loops):"));
  QCOMPARE(fixture.Find<QRadioButton>("stepButton0")->text(),
           QStringLiteral("&0 (no progressive scoring)"));
  QCOMPARE(fixture.Find<QRadioButton>("stepButton3")->text(), QStringLiteral("&3"));
  QVERIFY(scoreGame->isChecked());
  QVERIFY(fixture.Find<QRadioButton>("stepButton0")->isChecked());
  auto* scoreLimit = fixture.Find<QScrollBar>("scoreLimitBar");
  QCOMPARE(scoreLimit->value(), 150);
  QCOMPARE(scoreLimit->minimum(), 1);
  QCOMPARE(scoreLimit->maximum(), 600);
  QCOMPARE(scoreLimit->pageStep(), 50);
  auto* loopLimit = fixture.Find<QScrollBar>("loopLimitBar");
  QCOMPARE(loopLimit->value(), 4000);
  QCOMPARE(loopLimit->maximum(), 12000);
  QCOMPARE(loopLimit->pageStep(), 250);
  QCOMPARE(fixture.Find<QLabel>("scoreLimitLabel")->text(), QStringLiteral("150"));
  QCOMPARE(fixture.Find<QLabel>("loopLimitLabel")->text(), QStringLiteral("4000"));
  QCOMPARE(fixture.Find<QLabel>("musicWarning")->text(),
           QStringLiteral("Music won't play. Try starting Korvane with Hz supported by your sound "
                          "card, ie. \"Korvane.exe 22050\""));
  QCOMPARE(fixture.Find<QLabel>("timeSpentCaption")->text(), QStringLiteral("Time spent:"));
  auto* statusLine = fixture.Find<QLabel>("statusLine");
  QVERIFY(statusLine->font().bold());
  QCOMPARE(statusLine->font().family(), QStringLiteral("DejaVu Sans"));
  QVERIFY(play->font().bold());
  QVERIFY(!scoreGame->font().bold());
  for (ManualTimer* timer : {&fixture.StatusTimer(), &fixture.TitleStartTimer()}) {
    QCOMPARE(timer->lastDelayMs, 100);
    QVERIFY(timer->active);
  }
}

// Choosing a game type leaves the scoring step alone, and the other way round.
void WindowStartTest::optionGroupsAreIndependent() {
  WindowFixture fixture;
  GameWindow& window = fixture.Open();
  window.show();
  auto* loopGame = fixture.Find<QRadioButton>("loopGameButton");
  auto* step0 = fixture.Find<QRadioButton>("stepButton0");
  auto* step2 = fixture.Find<QRadioButton>("stepButton2");
  QTest::mouseClick(loopGame, Qt::LeftButton, {}, QPoint(6, 6));
  QVERIFY(loopGame->isChecked());
  QVERIFY(!fixture.Find<QRadioButton>("scoreGameButton")->isChecked());
  QVERIFY(step0->isChecked());
  QTest::mouseClick(step2, Qt::LeftButton, {}, QPoint(6, 8));
  QVERIFY(step2->isChecked());
  QVERIFY(!step0->isChecked());
  QVERIFY(loopGame->isChecked());
}

void WindowStartTest::menusWithShortcutsAndDefaultCheckMarks() {
  WindowFixture fixture;
  fixture.Open();
  QAction* stop = fixture.Item("stopItem");
  QCOMPARE(stop->text(), QStringLiteral("&Stop"));
  QCOMPARE(stop->shortcut(), QKeySequence(Qt::Key_F4));
  QVERIFY(!stop->isEnabled());
  QAction* pause = fixture.Item("pauseItem");
  QCOMPARE(pause->text(), QStringLiteral("&Pause"));
  QCOMPARE(pause->shortcut(), QKeySequence(Qt::Key_F1));
  QVERIFY(!pause->isEnabled());
  QVERIFY(!pause->isChecked());
  const std::pair<const char*, const char*> texts[] = {
      {"quitItem", "&Quit"},
      {"speedItem1", "&1 (Slow)"},
      {"speedItem5", "&5 (Default)"},
      {"speedItem9", "&9 (Fast)"},
      {"musicVolumeItem0", "&0 (Mute)"},
      {"musicVolumeItem8", "&8 (Loud)"},
      {"soundsOnItem", "&Sounds"},
      {"assistantsOnItem", "In-game &assistants"},
      {"hardCpuItem", "&Hard CPU"},
      {"randomSongItem", "&Random song"},
      {"aboutItem", "&About..."},
      {"manualItem", "View &manual"},
      {"mailItem", "&Email Brindle"},
      {"webItem", "&Visit Brindle's HQ"},
      {"versusBesideItem", "&Play against a person beside you"},
      {"hostItem", "&Host a network match..."},
      {"joinItem", "&Join..."}};
  for (const auto& [name, text] : texts) QCOMPARE(fixture.Item(name)->text(), QString(text));
  // The menu bar: the game's own menus, left to right, then the View, Records, Versus and Tour
  // menus.
  QStringList bar;
  for (QAction* item : fixture.window->menuBar()->actions()) bar << item->text();
  QCOMPARE(bar, (QStringList{QStringLiteral("&Game"), QStringLiteral("&Options"),
                             QStringLiteral("&Random song"), QStringLiteral("&Help"),
                             QStringLiteral("&View"), QStringLiteral("Re&cords"),
                             QStringLiteral("V&ersus"), QStringLiteral("&Tour")}));
  QCOMPARE(fixture.Find<QMenu>("speedMenu")->title(), QStringLiteral("S&peed"));
  QCOMPARE(fixture.Find<QMenu>("musicVolumeMenu")->title(), QStringLiteral("Music &volume"));
  for (int i = 1; i <= 9; ++i) {
    QCOMPARE(fixture.Numbered("speed", i)->isChecked(), i == 5);
  }
  for (int i = 0; i <= 8; ++i) {
    QCOMPARE(fixture.Numbered("musicVolume", i)->isChecked(), i == 4);
  }
  QVERIFY(fixture.Item("soundsOnItem")->isChecked());
  QVERIFY(fixture.Item("assistantsOnItem")->isChecked());
  QVERIFY(!fixture.Item("hardCpuItem")->isChecked());
  QCOMPARE(fixture.state.options, kDefaultOptions);
  QCOMPARE(fixture.state.statusText,
           std::string("Korvane 1.1 :: Speed 5 :: Music volume 4 :: Now playing:  :: "));
  QCOMPARE(fixture.state.cpu.smashBar.left, 615);
  QCOMPARE(fixture.state.player.boostLamp, (Box{35, 455, 70, 470}));
}

}  // namespace korvane::testing
