// Runs the window test classes in one offscreen application.
#include <QApplication>
#include <QTest>

#include "tests/frontend/window/window_tests.h"

// One QApplication must exist before any widget is created, and all the test classes share it.
// Each class gets its own qExec call, which returns the number of test functions in that class
// that failed.
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  int failures = 0;
  korvane::testing::WindowStartTest start;
  failures += QTest::qExec(&start, argc, argv);
  korvane::testing::WindowMatchTest match;
  failures += QTest::qExec(&match, argc, argv);
  korvane::testing::WindowKeysTest keys;
  failures += QTest::qExec(&keys, argc, argv);
  korvane::testing::WindowMenuTest menu;
  failures += QTest::qExec(&menu, argc, argv);
  korvane::testing::WindowViewTest view;
  failures += QTest::qExec(&view, argc, argv);
  korvane::testing::WindowReplayTest replay;
  failures += QTest::qExec(&replay, argc, argv);
  korvane::testing::WindowGamepadTest gamepad;
  failures += QTest::qExec(&gamepad, argc, argv);
  korvane::testing::WindowNetworkTest network;
  failures += QTest::qExec(&network, argc, argv);
  korvane::testing::WindowFilesTest files;
  failures += QTest::qExec(&files, argc, argv);
  // The summed failure count is reduced to an exit status of 0 or 1, so the status tells only
  // whether any test failed anywhere.
  return failures == 0 ? 0 : 1;
}
