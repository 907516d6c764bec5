// Two windows play a versus match across a network in memory, by clocks the test moves: the host
// waits with the status line saying so, the guest joins, its paddle answers its keys turned into
// court terms, and both end with the same match from their own sides; a start that fails says why.
#include <QTest>

#include "tests/frontend/net/memory_gate.h"
#include "tests/frontend/window/window_tests.h"

namespace korvane::testing {

namespace {

// Fires every timer of the match's start and passes that is due, then moves both clocks on by
// `stepMs`; `watch` runs after each step. False if both were not done within `limit` steps.
bool RunBoth(WindowFixture& host, WindowFixture& guest, const std::function<void()>& watch,
             int limit = 20000, uint32_t stepMs = 2) {
  for (int step = 0; step < limit; ++step) {
    for (WindowFixture* fixture : {&host, &guest}) {
      for (const char* name : {"net", "pass"}) {
        ManualTimer& timer = *fixture->timers.at(name);
        if (timer.active) timer.Fire();
      }
    }
    if (watch) watch();
    const bool busy = host.window->MatchRunning() || guest.window->MatchRunning() ||
                      host.window->Game().NetWaiting() || guest.window->Game().NetWaiting();
    if (!busy) return true;
    host.clock.now += stepMs;
    guest.clock.now += stepMs;
  }
  return false;
}

// Two windows on a network in memory, the host hosting a loop game and the guest joined; both
// stand at frame `frames` of their match when this returns.
struct JoinedWindows {
  explicit JoinedWindows(int frames)
      : host(QStringLiteral("host")), guest(QStringLiteral("guest")), network(host.clock) {
    network.SetPath("host:5000", "guest", {20, 0.0});
    network.SetPath("guest", "host:5000", {20, 0.0});
    host.network = &hostGate;
    guest.network = &guestGate;
    host.Open();
    guest.Open();
    host.ChooseLoopGame(3000);
    host.window->HostNetworkMatch(5000, 42917);
    guest.window->JoinNetworkMatch("court.example:5000", 42917);
    Run([&] {
      return guest.window->MatchRunning() && host.window->Game().NetMatch() &&
             host.window->Game().NetMatch()->LocalFrames() >= frames &&
             guest.window->Game().NetMatch()->LocalFrames() >= frames;
    });
  }

  // Fires what is due in the windows that run, 2 ms at a time, until `done` (at most a minute).
  bool Run(const std::function<bool()>& done, bool hostRuns = true) {
    for (int step = 0; step < 30000; ++step) {
      if (done()) return true;
      for (WindowFixture* fixture : {&host, &guest}) {
        if (fixture == &host && !hostRuns) continue;
        for (const char* name : {"net", "pass", "titleStart", "title"}) {
          ManualTimer& timer = *fixture->timers.at(name);
          if (timer.active) timer.Fire();
        }
      }
      host.clock.now += 2;
      guest.clock.now += 2;
    }
    return done();
  }

  WindowFixture host;
  WindowFixture guest;
  MemoryNetwork network;
  MemoryGate hostGate{network};
  MemoryGate guestGate{network};
};

}  // namespace

// The host pauses; the guest quits. The guest's window goes at once and the program shuts down
// without a box within half a second, both games keep the same match, and the host says why.
void WindowNetworkTest::quitWhileTheOtherHasPausedClosesAtOnceAndBothKeepOneMatch() {
  JoinedWindows windows(200);
  WindowFixture& host = windows.host;
  WindowFixture& guest = windows.guest;
  host.Item("pauseItem")->trigger();
  QVERIFY(windows.Run([&] { return host.state.paused == 1; }));
  guest.Item("quitItem")->trigger();
  const uint32_t quitAt = guest.clock.now;
  QVERIFY(!guest.window->isVisible());
  QVERIFY(windows.Run([&] { return guest.window->ShutDownDone(); }));
  QVERIFY(guest.clock.now - quitAt <= 500);
  QVERIFY(guest.messages.shown.empty());
  QVERIFY(windows.Run([&] { return !host.window->MatchRunning(); }));
  QCOMPARE(host.messages.shown.size(), std::size_t{1});
  QCOMPARE(host.messages.shown[0].lines, QStringList{QStringLiteral("Player 2 left the match.")});
  const auto& hostHistory = host.window->Game().Records().History();
  const auto& guestHistory = guest.window->Game().Records().History();
  QTRY_VERIFY(hostHistory.size() == 1 && guestHistory.size() == 1);
  QCOMPARE(hostHistory[0].frames, guestHistory[0].frames);
  QCOMPARE(hostHistory[0].ending, std::string("Player 2 left the match."));
  QCOMPARE(guestHistory[0].ending, std::string());
  QCOMPARE(guestHistory[0].end, MatchEndKind::Closed);
}

// The host's game is gone; the guest quits: its window goes at once, the game shuts down once its
// closing time (half a second) is spent, with no box; the reason is kept in the history line, and
// the next start tells it.
void WindowNetworkTest::quitWithTheOtherGoneIsToldAtTheNextStart() {
  JoinedWindows windows(200);
  WindowFixture& guest = windows.guest;
  guest.Item("quitItem")->trigger();
  const uint32_t quitAt = guest.clock.now;
  QVERIFY(!guest.window->isVisible());
  QVERIFY(windows.Run([&] { return guest.window->ShutDownDone(); }, false));
  QVERIFY(guest.clock.now - quitAt >= NetworkMatch::kClosingMs);
  QVERIFY(guest.clock.now - quitAt <= NetworkMatch::kClosingMs + 100);
  QVERIFY(guest.messages.shown.empty());
  const auto& history = guest.window->Game().Records().History();
  QTRY_VERIFY(history.size() == 1);
  QVERIFY(history[0].ending.find("could not be reached") != std::string::npos);

  guest.window.reset();
  guest.Open();
  QVERIFY(guest.LabelText("noticeLine").startsWith(QStringLiteral("When Korvane last closed: ")));
  QVERIFY(guest.LabelText("noticeLine").contains(QStringLiteral("could not be reached")));
  QVERIFY(guest.messages.shown.empty());
  guest.window.reset();
  guest.Open();  // told once
  QVERIFY(!guest.LabelText("noticeLine").contains(QStringLiteral("could not be reached")));
}

void WindowNetworkTest::aNetworkMatchPlaysToItsEndInBothWindows() {
  WindowFixture host(QStringLiteral("host"));
  WindowFixture guest(QStringLiteral("guest"));
  MemoryNetwork network(host.clock);
  network.SetPath("host:5000", "guest", {20, 0.0});
  network.SetPath("guest", "host:5000", {20, 0.0});
  MemoryGate hostGate(network);
  MemoryGate guestGate(network);
  host.network = &hostGate;
  guest.network = &guestGate;
  host.Open();
  guest.Open();
  host.ChooseLoopGame(300);

  host.window->HostNetworkMatch(5000, 42917);
  QVERIFY(host.window->Game().NetWaiting());
  QCOMPARE(host.LabelText("statusLine"),
           QStringLiteral("Waiting for Player 2 to join on port 5000 with code 042 917..."));
  QVERIFY(host.Item("stopItem")->isEnabled());
  QVERIFY(!host.Item("hostItem")->isEnabled());
  QVERIFY(!host.Item("versusBesideItem")->isEnabled());

  // The guest holds its own Left: in court terms the far paddle goes right, on both games.
  guest.keys.held = {PlayKey::Left};
  guest.window->JoinNetworkMatch("court.example:5000", 42917);
  int32_t farStart = -1;
  int32_t hostSawFar = -1;
  int32_t guestSawOwn = -1;
  QVERIFY(RunBoth(host, guest, [&] {
    if (!host.window->MatchRunning() || !guest.window->MatchRunning()) return;
    if (farStart < 0) farStart = host.state.cpu.centerX;
    hostSawFar = std::max(hostSawFar, host.state.cpu.centerX);
    guestSawOwn = std::max(guestSawOwn, guest.state.cpu.centerX);
  }));
  QVERIFY(farStart >= 0);
  QVERIFY(hostSawFar > farStart);
  QVERIFY(guestSawOwn > farStart);
  QVERIFY(host.messages.shown.empty());
  QVERIFY(guest.messages.shown.empty());

  // Both statistics from their own side: the guest's own score first, the host as "Player 2".
  QCOMPARE(host.LabelText("computerCaption"), QStringLiteral("Player 2:"));
  QCOMPARE(guest.LabelText("computerCaption"), QStringLiteral("Player 2:"));
  QCOMPARE(host.LabelText("playerScore"), guest.LabelText("computerScore"));
  QCOMPARE(host.LabelText("computerScore"), guest.LabelText("playerScore"));
  const auto& hostHistory = host.window->Game().Records().History();
  const auto& guestHistory = guest.window->Game().Records().History();
  QTRY_VERIFY(hostHistory.size() == 1 && guestHistory.size() == 1);
  QCOMPARE(hostHistory[0].versus, VersusSide::Host);
  QCOMPARE(guestHistory[0].versus, VersusSide::Guest);
  QCOMPARE(hostHistory[0].frames, int64_t{300});
  QCOMPARE(guestHistory[0].frames, int64_t{300});
  QCOMPARE(hostHistory[0].playerScore, guestHistory[0].computerScore);
  QCOMPARE(hostHistory[0].computerScore, guestHistory[0].playerScore);
}

void WindowNetworkTest::aNetworkMatchThatCannotStartSaysWhy() {
  WindowFixture fixture;
  FakeClock clock;
  MemoryNetwork network(clock);
  MemoryGate gate(network);
  gate.busyPorts = {41410};
  fixture.network = &gate;
  fixture.Open();
  fixture.window->HostNetworkMatch(41410);
  QVERIFY(!fixture.window->Game().NetWaiting());
  QCOMPARE(fixture.messages.shown.size(), std::size_t{1});
  QCOMPARE(fixture.messages.shown[0].lines,
           QStringList{QStringLiteral(
               "A network match cannot be hosted on port 41410: Address already in use")});

  // Stop gives up waiting for a host that never answers.
  fixture.window->JoinNetworkMatch("court.example", 1);
  QVERIFY(fixture.window->Game().NetWaiting());
  QVERIFY(fixture.Item("stopItem")->isEnabled());
  fixture.Item("stopItem")->trigger();
  QVERIFY(!fixture.window->Game().NetWaiting());
  QVERIFY(fixture.Item("hostItem")->isEnabled());
  QVERIFY(!fixture.Item("stopItem")->isEnabled());
  QCOMPARE(fixture.messages.shown.size(), std::size_t{1});
}

}  // namespace korvane::testing
