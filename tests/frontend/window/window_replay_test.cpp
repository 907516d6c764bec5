// Every match kept: the window records a match, saves its replay and history line, plays it back
// exactly with the player's keys ignored, explains a bad file, watches a match link, and lists the
// records.
#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "frontend/records/match_record.h"
#include "frontend/records/record_store.h"
#include "frontend/replay/match_link.h"
#include "frontend/replay/replay_text.h"
#include "frontend/window/records_window.h"
#include "tests/frontend/window/window_tests.h"

namespace korvane::testing {

namespace {

struct Statistics {
  QString player, computer, winner, time, scoreLine;
  friend bool operator==(const Statistics&, const Statistics&) = default;
};

Statistics ShownStatistics(const WindowFixture& fixture) {
  return {fixture.LabelText("playerScore"), fixture.LabelText("computerScore"),
          fixture.LabelText("winner"), fixture.LabelText("timeSpent"),
          fixture.LabelText("scoreLine")};
}

}  // namespace

// A score game to 10 with fixed draws: the serve goes to the player, who holds Left away from the
// ball, and the hard computer is switched on in the middle of the rally. The replay of it ends the
// same, with the recorded time, although the player now holds nothing (and so would have returned
// the ball); the player's options are back afterwards.
void WindowReplayTest::aPlayedMatchIsKeptAndPlaysBackTheSame() {
  WindowFixture fixture;
  fixture.random = LenientRandom({0.0});
  fixture.keys.held.insert(PlayKey::Left);
  GameWindow& window = fixture.Open();
  window.show();
  fixture.Find<QScrollBar>("scoreLimitBar")->setValue(10);
  fixture.Click("playButton");
  // No replay can be started over a running match.
  QVERIFY(!fixture.Item("watchLastItem")->isEnabled());
  QVERIFY(!fixture.Item("openReplayItem")->isEnabled());
  for (int pass = 0; pass < 30; ++pass) fixture.PassTimer().Fire();
  fixture.Item("hardCpuItem")->trigger();
  fixture.clock.now += 125400;
  QVERIFY(fixture.RunMatchToEnd(5000));
  const Statistics played = ShownStatistics(fixture);
  QCOMPARE(played.winner, QStringLiteral("Computer"));
  QCOMPARE(played.time, QStringLiteral("2min 5s"));
  const std::vector<int> flashWaits = fixture.waits;  // the point's flash, stage by stage

  fixture.Item("hardCpuItem")->trigger();  // the player's own choice: back to the normal computer
  fixture.keys.held.clear();
  fixture.waits.clear();
  fixture.Item("watchLastItem")->trigger();
  QVERIFY(window.MatchRunning());
  QVERIFY(!fixture.Find<QMenu>("optionsMenu")->isEnabled());
  QVERIFY(fixture.Item("paceItem4")->isEnabled());
  QVERIFY(!fixture.Item("watchLastItem")->isEnabled());
  fixture.Item("paceItem4")->trigger();
  fixture.PassTimer().Fire();
  QCOMPARE(fixture.PassTimer().lastDelayMs, 5);  // 20 ms at speed 5, four times as fast
  QVERIFY(fixture.RunMatchToEnd(5000));
  QCOMPARE(ShownStatistics(fixture), played);
  QCOMPARE(fixture.waits, flashWaits);  // the same point, flashed
  QCOMPARE(fixture.state.options.hardCpu, uint8_t{0});
  QVERIFY(fixture.Find<QMenu>("optionsMenu")->isEnabled());
  QVERIFY(!fixture.Item("paceItem4")->isEnabled());

  // The match is on the disk: its replay and one history line (the replay watched adds none).
  QVERIFY(fixture.Quit());
  const History history = LoadHistory(fixture.files, fixture.Folder() / "state" / "history.jsonl");
  QCOMPARE(history.matches.size(), std::size_t{1});
  const MatchRecord& record = history.matches.front();
  QCOMPARE(record.end, MatchEndKind::Lost);
  QCOMPARE(record.computerScore, int16_t{10});
  QCOMPARE(record.scoreLimit, int16_t{10});
  QVERIFY(std::filesystem::is_regular_file(fixture.Folder() / "replays" / record.replay));
}

void WindowReplayTest::aBadReplayFileIsExplainedInABox() {
  WindowFixture fixture;
  GameWindow& window = fixture.Open();
  fixture.WriteFile("broken.kvreplay", "korvane-replay\nformat 1\ngame 1.1\nscore-limit lots\n");
  window.WatchReplayFile(fixture.Folder() / "broken.kvreplay");
  window.WatchReplayFile(fixture.Folder() / "missing.kvreplay");
  QCOMPARE(fixture.messages.shown.size(), std::size_t{2});
  for (const ShownMessage& box : fixture.messages.shown) {
    QCOMPARE(box.title, QStringLiteral("Replay"));
    QCOMPARE(box.lines.value(0), QStringLiteral("This replay cannot be watched:"));
  }
  QVERIFY(fixture.messages.shown[0].lines.value(1).contains(QStringLiteral("broken.kvreplay")));
  QVERIFY(fixture.messages.shown[1].lines.value(1).contains(QStringLiteral("missing.kvreplay")));
  QVERIFY(!window.MatchRunning());
  fixture.Item("watchLastItem")->trigger();  // nothing played yet
  QCOMPARE(fixture.messages.shown.back().lines,
           QStringList{QStringLiteral("No match has been played yet.")});
}

// A loop game played to its end sets the first best of its kind; the records window lists it
// with its replay, and the end of the match says it was a personal best.
void WindowReplayTest::recordsWindowListsMatchesAndBests() {
  WindowFixture fixture;
  GameWindow& window = fixture.Open();
  window.show();
  fixture.ChooseLoopGame(3);
  fixture.Click("playButton");
  QVERIFY(fixture.RunMatchToEnd());
  QVERIFY(fixture.Find<QLabel>("personalBest")->isVisibleTo(&window));
  fixture.Item("recordsItem")->trigger();
  auto* records = window.findChild<RecordsWindow*>();
  QVERIFY(records != nullptr);
  auto* recent = fixture.Find<QTableWidget>("recentMatches");
  auto* bests = fixture.Find<QTableWidget>("personalBests");
  QCOMPARE(recent->rowCount(), 1);
  QCOMPARE(bests->rowCount(), 1);
  QCOMPARE(recent->item(0, 1)->text(), QStringLiteral("Loop game of 3 loops"));
  QCOMPARE(recent->item(0, 3)->text(), QStringLiteral("Level"));

  // A second, stopped match is listed first and sets no best.
  fixture.Click("playButton");
  fixture.PassTimer().Fire();
  fixture.Item("stopItem")->trigger();
  QVERIFY(fixture.RunMatchToEnd());
  QVERIFY(!fixture.Find<QLabel>("personalBest")->isVisibleTo(&window));
  QCOMPARE(recent->rowCount(), 2);
  QCOMPARE(recent->item(0, 3)->text(), QStringLiteral("Stopped"));
  QCOMPARE(bests->rowCount(), 1);
  // Once saved, the window shows the match's date without being opened again.
  QTRY_VERIFY(!recent->item(0, 0)->text().isEmpty());
}

// Two tours in the history: the records window lists the best tour (its score, the level it
// reached), then each opponent's best level (won beats lost, then fewer points let in); a level
// the player scored nothing in holds no best.
void WindowReplayTest::recordsWindowListsTheToursBests() {
  const auto level = [](int number, MatchEndKind end, int player, int opponent, TourMark mark) {
    MatchRecord record;
    record.date = "2026-12-13T02:24:40Z";
    record.scoreLimit = 50;
    record.playerScore = static_cast<uint16_t>(player);
    record.computerScore = static_cast<uint16_t>(opponent);
    record.frames = 4000 + number;
    record.end = end;
    record.opponent = static_cast<uint8_t>(number);
    record.tour = mark;
    record.replay =
        "level" + std::to_string(number) + "-" + std::to_string(mark.score) + ".kvreplay";
    return HistoryLine(record) + "\n";
  };
  WindowFixture fixture;
  std::filesystem::create_directories(fixture.Folder() / "state");
  fixture.WriteFile("state/history.jsonl", level(1, MatchEndKind::Won, 50, 30, {1, 2, 50}) +
                                               level(2, MatchEndKind::Lost, 20, 40, {2, 0, 90}) +
                                               level(1, MatchEndKind::Won, 50, 10, {1, 3, 50}) +
                                               level(2, MatchEndKind::Won, 50, 20, {2, 3, 150}) +
                                               level(3, MatchEndKind::Lost, 0, 50, {3, 0, 150}));
  GameWindow& window = fixture.Open();
  window.show();
  fixture.Item("recordsItem")->trigger();
  auto* bests = fixture.Find<QTableWidget>("personalBests");
  QStringList rows;
  for (int row = 0; row < bests->rowCount(); ++row) {
    rows << bests->item(row, 0)->text() + " | " + bests->item(row, 1)->text();
  }
  QCOMPARE(rows, (QStringList{QStringLiteral("Best tour, to level 3: Wren | Tour score 150"),
                              QStringLiteral("Tour level 1: Pebble | P50 C10 Won"),
                              QStringLiteral("Tour level 2: Tallow | P50 C20 Won")}));
}

// The records window's Watch button is shut while a match runs and the window stays open; a
// replay that cannot be watched is explained and the window stays open too; one that plays closes
// it.
void WindowReplayTest::recordsWindowWatchesBetweenMatchesOnly() {
  WindowFixture fixture;
  GameWindow& window = fixture.Open();
  window.show();
  fixture.ChooseLoopGame(3);
  fixture.Click("playButton");
  QVERIFY(fixture.RunMatchToEnd());
  fixture.Click("playButton");
  fixture.Item("stopItem")->trigger();
  QVERIFY(fixture.RunMatchToEnd());
  const auto& history = window.Game().Records().History();
  QTRY_VERIFY(history.size() == 2 && !history[0].replay.empty() && !history[1].replay.empty());

  fixture.Item("recordsItem")->trigger();
  auto* records = window.findChild<RecordsWindow*>();
  auto* recent = fixture.Find<QTableWidget>("recentMatches");
  auto* watch = fixture.Find<QPushButton>("watchButton");
  recent->selectRow(1);  // the loop game
  QVERIFY(watch->isEnabled());
  fixture.Click("playButton");
  QVERIFY(window.MatchRunning());
  QVERIFY(!watch->isEnabled());
  emit watch->clicked();  // a click that lands all the same does nothing
  QVERIFY(records->isVisible());
  QVERIFY(!window.Game().Watching());
  fixture.Item("stopItem")->trigger();
  QVERIFY(fixture.RunMatchToEnd());
  QCOMPARE(recent->rowCount(), 3);
  QTRY_VERIFY(!history[2].replay.empty());  // saved, and the list shows where

  std::filesystem::remove(window.Game().Records().ReplayFile(history[2]));
  recent->selectRow(0);  // the match just stopped, whose replay is gone
  QVERIFY(watch->isEnabled());
  watch->click();
  QCOMPARE(fixture.messages.shown.back().lines.value(0),
           QStringLiteral("This replay cannot be watched:"));
  QVERIFY(records->isVisible());
  QVERIFY(!window.MatchRunning());
  recent->selectRow(2);  // the loop game
  watch->click();
  QVERIFY(window.Game().Watching());
  QVERIFY(!records->isVisible());
}

// Where the records cannot be written (here a file stands where their folders should be), the
// match still ends normally and a short notice says what was lost; the game goes on.
void WindowReplayTest::aMatchThatCannotBeKeptGivesANotice() {
  WindowFixture fixture;
  fixture.WriteFile("state", "a file, not a folder");
  fixture.WriteFile("replays", "a file, not a folder");
  GameWindow& window = fixture.Open();
  window.show();
  fixture.ChooseLoopGame(2);
  fixture.Click("playButton");
  QVERIFY(fixture.RunMatchToEnd());
  auto* notice = fixture.Find<QLabel>("noticeLine");
  QTRY_VERIFY(notice->isVisibleTo(&window));
  QVERIFY(notice->text().contains(QStringLiteral("replay"), Qt::CaseInsensitive));
  fixture.Click("playButton");
  QVERIFY(window.MatchRunning());
}

// Records › "Open a match link..." offers the link on the clipboard; the match it holds plays to
// the same statistics, and a link cut short is explained in a box.
void WindowReplayTest::aMatchLinkIsWatchedAndABadOneExplained() {
  WindowFixture fixture;
  fixture.keys.held.insert(PlayKey::Left);
  GameWindow& window = fixture.Open();
  window.show();
  fixture.Find<QScrollBar>("scoreLimitBar")->setValue(10);
  fixture.Click("playButton");
  QVERIFY(fixture.RunMatchToEnd(5000));
  const Statistics played = ShownStatistics(fixture);
  const MatchRecords::LastMatch last = window.Game().Records().FindLastMatch();
  QVERIFY(last.replay);
  const QString link = QString::fromStdString(
      MatchLinkOf(WriteReplayText(*last.replay), "https://example.org/korvane/"));

  // The dialog, once it shows, is answered with what it offers.
  const auto openLink = [&fixture](const QString& copied) {
    QGuiApplication::clipboard()->setText(copied);
    auto offered = std::make_shared<QString>();
    QTimer::singleShot(0, [offered] {
      auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      *offered = dialog->textValue();
      dialog->accept();
    });
    fixture.Item("openMatchLinkItem")->trigger();
    return *offered;
  };
  fixture.keys.held.clear();
  QCOMPARE(openLink(link), link);
  QVERIFY(window.Game().Watching());
  QVERIFY(!fixture.Item("openMatchLinkItem")->isEnabled());
  QVERIFY(fixture.RunMatchToEnd(5000));
  QCOMPARE(ShownStatistics(fixture), played);

  const std::size_t boxes = fixture.messages.shown.size();
  openLink(link.left(link.size() - 10));
  QCOMPARE(fixture.messages.shown.size(), boxes + 1);
  const ShownMessage& box = fixture.messages.shown.back();
  QCOMPARE(box.title, QStringLiteral("Replay"));
  QCOMPARE(box.lines.value(0), QStringLiteral("This match link cannot be watched:"));
  QVERIFY(box.lines.value(1).startsWith(QStringLiteral("the link is damaged or cut short")));
  QVERIFY(!window.MatchRunning());
}

}  // namespace korvane::testing
