// The window test classes (Qt Test), run one after another by window_tests_main.cpp.
#pragma once

#include <QObject>

#include "tests/frontend/window/window_fixture.h"

namespace korvane::testing {

// Qt Test treats every private slot as one test function and runs them in the order declared here.
// Q_OBJECT is needed so that moc generates the meta-object through which QTest::qExec finds these
// slots. Each shown slot builds its own WindowFixture, so no slot depends on what an earlier one
// left behind.
class WindowStartTest : public QObject {
  Q_OBJECT
 private slots:
  void windowOpensAtItsSizeAndTitle();
  void controlsSitWhereTheLayoutPutsThem();
  void stackingPutsThePanelAboveTheCourt();
  void startStatesAndTexts();
  void optionGroupsAreIndependent();
  void menusWithShortcutsAndDefaultCheckMarks();
};

// The match tests are run right after the start tests, by the second qExec call in main.
class WindowMatchTest : public QObject {
  Q_OBJECT
 private slots:
  void playStartsAMatchWithThePanelsChoices();
  void loopGameRunsToItsStatistics();
  void scoreGameEndsAtTheFirstPointWithItsFlash();
  void pauseShowsTheBareCourtAndStopEndsTheMatch();
  void closeBoxDuringAMatchEndsItThenTheProgram();
  void quitDuringTheTitleClosesAfterTheFrame();
  void titleAnimationBouncesAndWaitsBySpeed();
  void messageBoxHoldsTheMatch();
  void panelClicksLandingDuringAMatchDoNothing();
  void accessKeysActInTheOrderTyped();
};

// The key tests are run third, each slot again as a separate test function.
class WindowKeysTest : public QObject {
  Q_OBJECT
 private slots:
  void thePlayersKeysAreTheArrowsASXAndSpace();
  void theSecondPlayersKeysAreTheirOwn();
  void enterIsThePanelsKey();
};

// The menu tests cover the menu items after the window has opened; their default check marks are
// covered by WindowStartTest.
class WindowMenuTest : public QObject {
  Q_OBJECT
 private slots:
  void speedItemsKeepOneCheckMark();
  void volumeReachesTheMusicOnlyWhenAvailable();
  void togglesFlipTheirOptionAndRestartTheStatusText();
  void statusTimerScrollsTheText();
  void aboutBoxNamesTheGameItsMakerAndTheCopyright();
  void manualOpensInAViewerOrShowsTheError();
  void mailAndWebGoThroughTheDesktop();
  void tourMenuOffersTheOpponentsReachedAndItsCardPlaysTheLevel();
};

// The first view test calls PlaceStage and ScaleRect directly with no window. The others open a
// window and wait with QTRY_ macros until resizes and full-screen changes have settled.
class WindowViewTest : public QObject {
  Q_OBJECT
 private slots:
  void stageTakesTheLargestWholeFactorOrAnyFactorThatFits();
  void scaledCourtKeepsItsPixelsSquareAndSharp();
  void fullScreenAndBackRestoreTheWindow();
  void viewChoicesAreRememberedInTheirOwnFile();
};

// The replay and records tests are run sixth.
class WindowReplayTest : public QObject {
  Q_OBJECT
 private slots:
  void aPlayedMatchIsKeptAndPlaysBackTheSame();
  void aBadReplayFileIsExplainedInABox();
  void recordsWindowListsMatchesAndBests();
  void recordsWindowListsTheToursBests();
  void recordsWindowWatchesBetweenMatchesOnly();
  void aMatchThatCannotBeKeptGivesANotice();
  void aMatchLinkIsWatchedAndABadOneExplained();
};

// The gamepad tests are run seventh.
class WindowGamepadTest : public QObject {
  Q_OBJECT
 private slots:
  void gamepadPlaysPausesAndStopsAMatch();
  void unpluggingAGamepadMidHoldLetsItsKeysGo();
  void aGamepadIsIgnoredWhileTheWindowIsNotActive();
  void padsAreReadOftenOnlyWhileOneIsPluggedIn();
  void twoPadsPlayAMatchBesideEachOther();
  void aMatchBesideTakesTheSecondPlayersKeys();
};

// The network tests are run eighth.
class WindowNetworkTest : public QObject {
  Q_OBJECT
 private slots:
  void aNetworkMatchPlaysToItsEndInBothWindows();
  void aNetworkMatchThatCannotStartSaysWhy();
  void quitWhileTheOtherHasPausedClosesAtOnceAndBothKeepOneMatch();
  void quitWithTheOtherGoneIsToldAtTheNextStart();
};

// The files tests read and write Korvane.cfg and Game.cfg inside the fixture's own folder, so each
// case sees only the files it writes itself.
class WindowFilesTest : public QObject {
  Q_OBJECT
 private slots:
  void missingOptionsFileGivesDefaultsAndIsWrittenAtExit();
  void storedOptionsComeBackWithTheirCheckMarks();
  void badOptionsFilesGiveTheDefaults();
  void settingsSaveWritesTheExactLine();
  void settingsRoundTripAndBadFilesLeaveThePanel();
  void defaultsButtonRestoresThePanel();
  void scrollBarLabelsFollowWhileDragging();
  void musicStartsWithTheCommandLinesMixRate();
  void effectsAreLoadedAtStartUpAfterTheMusic();
  void unreadablePicturesAreNamedInAMessage();
};

}  // namespace korvane::testing
