// SIGTERM, SIGINT and SIGHUP reach the program as a callback on its event loop's thread, once.
#include "platform/desktop/session_end.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <vector>

namespace korvane {
namespace {

class SessionEndTest : public ::testing::Test {
 protected:
  // Each test starts from the default actions, whatever the test runner was started with.
  SessionEndTest() {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal, SIG_DFL);
  }

  // Handles events until `done` holds; the guard timer only ends a broken test.
  template <typename Condition>
  static bool RunEventsUntil(Condition done) {
    bool expired = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&expired] { expired = true; });
    guard.start(30000);
    while (!done() && !expired) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
  }

  static sighandler_t HandlerOf(int signal) {
    struct sigaction action {};
    sigaction(signal, nullptr, &action);
    return action.sa_handler;
  }

  int argc_ = 1;
  char name_[8] = "korvane";
  char* argv_[2] = {name_, nullptr};
  QCoreApplication application_{argc_, argv_};
};

TEST_F(SessionEndTest, EachSignalBecomesACallbackOnTheEventLoopsThread) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    std::vector<int> seen;
    QThread* seenOn = nullptr;
    SessionEndWatcher watcher([&](int caught) {
      seen.push_back(caught);
      seenOn = QThread::currentThread();
    });
    ASSERT_TRUE(watcher.Watching());
    ASSERT_EQ(raise(signal), 0);
    EXPECT_TRUE(seen.empty()) << "nothing runs inside the signal handler";
    ASSERT_TRUE(RunEventsUntil([&] { return !seen.empty(); })) << signal;
    EXPECT_EQ(seen, std::vector<int>{signal});
    EXPECT_EQ(seenOn, QCoreApplication::instance()->thread());
  }
}

// Caught once: the same signal again would end a program whose close has hung. The other signals
// are still caught.
TEST_F(SessionEndTest, ASignalIsCaughtOnceThenEndsTheProgram) {
  int caught = 0;
  SessionEndWatcher watcher([&](int) { ++caught; });
  ASSERT_NE(HandlerOf(SIGTERM), SIG_DFL);
  raise(SIGTERM);
  ASSERT_TRUE(RunEventsUntil([&] { return caught == 1; }));
  EXPECT_EQ(HandlerOf(SIGTERM), SIG_DFL);
  EXPECT_NE(HandlerOf(SIGINT), SIG_DFL);
  EXPECT_NE(HandlerOf(SIGHUP), SIG_DFL);
}

TEST_F(SessionEndTest, TheWatcherGivesTheSignalsBackWhenItGoes) {
  {
    SessionEndWatcher watcher([](int) {});
    EXPECT_NE(HandlerOf(SIGHUP), SIG_DFL);
  }
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) EXPECT_EQ(HandlerOf(signal), SIG_DFL) << signal;
}

// A program started with SIGINT or SIGHUP ignored (a shell's background job, nohup) keeps them
// ignored; SIGTERM is always the end of the session.
TEST_F(SessionEndTest, SignalsIgnoredAtStartStayIgnoredExceptTerm) {
  for (int signal : {SIGINT, SIGHUP, SIGTERM}) std::signal(signal, SIG_IGN);
  {
    SessionEndWatcher watcher([](int) {});
    EXPECT_EQ(HandlerOf(SIGINT), SIG_IGN);
    EXPECT_EQ(HandlerOf(SIGHUP), SIG_IGN);
    EXPECT_NE(HandlerOf(SIGTERM), SIG_IGN);
  }
  EXPECT_EQ(HandlerOf(SIGTERM), SIG_IGN) << "given back as it was";
  for (int signal : {SIGINT, SIGHUP, SIGTERM}) std::signal(signal, SIG_DFL);
}

TEST_F(SessionEndTest, OnlyOneWatcherAtATime) {
  int first = 0;
  int second = 0;
  SessionEndWatcher watcher([&](int) { ++first; });
  {
    SessionEndWatcher other([&](int) { ++second; });
    EXPECT_FALSE(other.Watching());
  }
  raise(SIGHUP);
  ASSERT_TRUE(RunEventsUntil([&] { return first == 1; }));
  EXPECT_EQ(second, 0);
}

}  // namespace
}  // namespace korvane
