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
#include <set>
#include <string>
#include <string_view>

#include "frontend/window/court_view.h"
#include "tests/frontend/window/window_tests.h"

namespace korvane::testing {

namespace {

// Later siblings are drawn above earlier ones.
int StackIndex(QWidget* control) {
  return static_cast<int>(control->parentWidget()->children().indexOf(control));
}

// `lower` lies right under `upper`: on the row after it, sharing its last row (the lower one then
// hidden there), or one row further down.
bool Under(const QRect& lower, const QRect& upper) {
  const int gap = lower.top() - (upper.bottom() + 1);
  return gap >= -1 && gap <= 1;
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

// What the layout must do: each control sits on its parent and wholly inside it; siblings overlap
// only where one is meant to lie over the other; the court and the status bar fill the stage, the
// title screen covers the court, and the controls of each row, column and caption line up.
void WindowStartTest::controlsSitWhereTheLayoutPutsThem() {
  WindowFixture fixture;
  fixture.Open();
  const std::pair<const char*, const char*> parents[] = {
      {"titleScreen", "stage"},
      {"courtView", "stage"},
      {"loopLine", "stage"},
      {"scoreLine", "stage"},
      {"statusLine", "stage"},
      {"titleBanner", "titleScreen"},
      {"setupPanel", "titleScreen"},
      {"statisticsPanel", "titleScreen"},
      {"musicWarning", "titleScreen"},
      {"noticeLine", "titleScreen"},
      {"saveButton", "setupPanel"},
      {"loadButton", "setupPanel"},
      {"defaultsButton", "setupPanel"},
      {"playButton", "setupPanel"},
      {"gameTypeFrame", "setupPanel"},
      {"scoringFrame", "setupPanel"},
      {"scoreGameButton", "gameTypeFrame"},
      {"loopGameButton", "gameTypeFrame"},
      {"scoreLimitBar", "gameTypeFrame"},
      {"loopLimitBar", "gameTypeFrame"},
      {"scoreLimitLabel", "gameTypeFrame"},
      {"loopLimitLabel", "gameTypeFrame"},
      {"stepButton0", "scoringFrame"},
      {"stepButton1", "scoringFrame"},
      {"stepButton2", "scoringFrame"},
      {"stepButton3", "scoringFrame"},
      {"statisticsCover", "statisticsPanel"},
      {"winnerCaption", "statisticsPanel"},
      {"winner", "statisticsPanel"},
      {"playerCaption", "statisticsPanel"},
      {"playerScore", "statisticsPanel"},
      {"computerCaption", "statisticsPanel"},
      {"computerScore", "statisticsPanel"},
      {"timeSpentCaption", "statisticsPanel"},
      {"timeSpent", "statisticsPanel"},
      {"personalBest", "statisticsPanel"},
      {"tourCard", "stage"},
      {"tourLine", "stage"},
      {"tourCardPicture", "tourCard"},
      {"tourCardTitle", "tourCard"},
      {"tourCardCharacter", "tourCard"},
      {"tourCardStanding", "tourCard"},
      {"tourCardResult", "tourCard"},
      {"tourCardPrompt", "tourCard"},
      {"tourPlayButton", "tourCard"},
      {"tourEndButton", "tourCard"},
  };
  const auto place = [&](const char* name) { return fixture.Find<QWidget>(name)->geometry(); };
  for (const auto& [name, parent] : parents) {
    QWidget* control = fixture.Find<QWidget>(name);
    QCOMPARE(control->parentWidget()->objectName(), QString::fromLatin1(parent));
    QVERIFY2(QRect(QPoint(0, 0), control->parentWidget()->size()).contains(control->geometry()),
             name);
  }
  // Neighbours may share an edge (the upper one hides it); beyond that, siblings overlap only where
  // the layout means one to lie over the other.
  const std::set<std::pair<QString, QString>> meant = {
      {"titleScreen", "courtView"},   {"scoreLine", "statusLine"}, {"loopLine", "statusLine"},
      {"noticeLine", "musicWarning"}, {"tourCard", "courtView"},   {"tourCard", "titleScreen"},
      {"tourLine", "statusLine"}};
  for (const auto& [first, parent] : parents) {
    for (const auto& [second, sameParent] : parents) {
      if (std::string_view(parent) != sameParent || std::string_view(first) >= second) continue;
      const QString a = QString::fromLatin1(first), b = QString::fromLatin1(second);
      const QRect common = place(first) & place(second);
      const bool overlap = common.width() > 1 && common.height() > 1;
      const bool covered =
          a == QStringLiteral("statisticsCover") || b == QStringLiteral("statisticsCover");
      const bool allowed = covered || meant.contains({a, b}) || meant.contains({b, a});
      QVERIFY2(!overlap || allowed, qPrintable(a + QStringLiteral(" overlaps ") + b));
    }
  }

  // The stage: the court over the status line, the title screen exactly over the court, and the
  // score and loop lines side by side at the status line's right end.
  const QRect stage = place("stage");
  QCOMPARE(place("courtView").topLeft(), QPoint(0, 0));
  QCOMPARE(place("courtView").width(), stage.width());
  QCOMPARE(place("statusLine").top(), place("courtView").bottom() + 1);
  QCOMPARE(place("statusLine").bottom(), stage.height() - 1);
  QCOMPARE(place("statusLine").width(), stage.width());
  QCOMPARE(place("titleScreen"), place("courtView"));
  QCOMPARE(place("loopLine").right(), place("statusLine").right());
  QCOMPARE(place("scoreLine").right() + 1, place("loopLine").left());
  for (const char* line : {"scoreLine", "loopLine"}) {
    QCOMPARE(place(line).top(), place("statusLine").top());
    QCOMPARE(place(line).height(), place("statusLine").height());
  }
  // The title screen: the banner, the panel and the statistics one under another in one column,
  // the music warning and the notices at the top of that column.
  const auto column = {"musicWarning", "noticeLine", "titleBanner", "setupPanel",
                       "statisticsPanel"};
  for (const char* control : column) {
    QCOMPARE(place(control).left(), place("titleBanner").left());
    QCOMPARE(place(control).width(), place("titleBanner").width());
  }
  QVERIFY(Under(place("setupPanel"), place("titleBanner")));
  QVERIFY(Under(place("statisticsPanel"), place("setupPanel")));
  QCOMPARE(place("musicWarning").top(), 0);
  // The panel: its two frames one under the other, the three settings buttons side by side under
  // them, and "Play!" under those, all in one column.
  QVERIFY(Under(place("scoringFrame"), place("gameTypeFrame")));
  QCOMPARE(place("saveButton").left(), place("playButton").left());
  QCOMPARE(place("loadButton").left(), place("saveButton").right() + 1);
  QCOMPARE(place("defaultsButton").left(), place("loadButton").right() + 1);
  QCOMPARE(place("defaultsButton").right(), place("playButton").right());
  QVERIFY(Under(place("playButton"), place("saveButton")));
  for (const char* control : {"gameTypeFrame", "scoringFrame"}) {
    QCOMPARE(place(control).left(), place("playButton").left());
    QCOMPARE(place(control).width(), place("playButton").width());
  }
  for (const char* button : {"loadButton", "defaultsButton"}) {
    QCOMPARE(place(button).top(), place("saveButton").top());
    QCOMPARE(place(button).height(), place("saveButton").height());
  }
  QVERIFY(place("saveButton").top() > place("scoringFrame").bottom());
  // The game type: each limit's bar under its option button, its value ending where the bar ends.
  const std::pair<const char*, const char*> limits[] = {{"scoreGameButton", "scoreLimit"},
                                                        {"loopGameButton", "loopLimit"}};
  for (const auto& [button, limit] : limits) {
    const QRect bar = place((std::string(limit) + "Bar").c_str());
    const QRect value = place((std::string(limit) + "Label").c_str());
    QCOMPARE(bar.left(), place(button).left());
    QVERIFY(bar.top() > place(button).top());
    QCOMPARE(value.right(), bar.right());
    QCOMPARE(value.top(), place(button).top());
  }
  // The four scoring steps: one size, one row, left to right, neighbours at most sharing an edge.
  for (int step = 1; step < 4; ++step) {
    const QRect before = place(qPrintable(QStringLiteral("stepButton%1").arg(step - 1)));
    const QRect button = place(qPrintable(QStringLiteral("stepButton%1").arg(step)));
    QCOMPARE(button.size(), before.size());
    QCOMPARE(button.top(), before.top());
    QVERIFY(button.left() >= before.right());
  }
  // The statistics: each caption right over its value, all under the hatched cover.
  const std::pair<const char*, const char*> captions[] = {{"winnerCaption", "winner"},
                                                          {"playerCaption", "playerScore"},
                                                          {"computerCaption", "computerScore"},
                                                          {"timeSpentCaption", "timeSpent"}};
  for (const auto& [caption, value] : captions) {
    QCOMPARE(place(value).left(), place(caption).left());
    QCOMPARE(place(value).width(), place(caption).width());
    QVERIFY(Under(place(value), place(caption)));
    QVERIFY(place("statisticsCover").contains(place(caption)));
    QVERIFY(place("statisticsCover").contains(place(value)));
  }
  QVERIFY(place("statisticsCover").contains(place("personalBest")));
  // The tour's card exactly over the court, its line over the status line's left part, beside the
  // score line; on the card, the picture, the texts one under another in one column, and its two
  // buttons side by side under them.
  QCOMPARE(place("tourCard"), place("courtView"));
  QCOMPARE(place("tourLine").left(), place("statusLine").left());
  QCOMPARE(place("tourLine").top(), place("statusLine").top());
  QCOMPARE(place("tourLine").height(), place("statusLine").height());
  QVERIFY(place("tourLine").right() < place("scoreLine").left());
  const auto cardLines = {"tourCardTitle", "tourCardCharacter", "tourCardStanding",
                          "tourCardResult", "tourCardPrompt"};
  QRect above = place("tourCardPicture");
  for (const char* line : cardLines) {
    QVERIFY2(place(line).top() > above.bottom(), line);
    QCOMPARE(place(line).left(), place("tourCardTitle").left());
    QCOMPARE(place(line).width(), place("tourCardTitle").width());
    above = place(line);
  }
  QCOMPARE(place("tourCardPicture").center().x(), place("tourCardTitle").center().x());
  for (const char* button : {"tourPlayButton", "tourEndButton"}) {
    QVERIFY2(place(button).top() > place("tourCardPrompt").bottom(), button);
    QCOMPARE(place(button).size(), place("tourPlayButton").size());
    QCOMPARE(place(button).top(), place("tourPlayButton").top());
  }
  QVERIFY(place("tourEndButton").left() > place("tourPlayButton").right());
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
