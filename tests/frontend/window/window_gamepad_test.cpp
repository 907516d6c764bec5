// A real window match played with a game pad (SDL's virtual joystick, seen as a game controller):
// Start plays and pauses, the stick moves the paddle, A charges the smash, Back stops, and a pad
// pulled out mid-hold lets its keys go. Read only while the window is active.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "tests/frontend/window/window_tests.h"
#include "tests/platform/input/virtual_pad.h"

namespace korvane::testing {

namespace {

// The window's own pad reading, as its timer would do it.
void ReadPads(const WindowFixture& fixture) {
  fixture.Tick("padTimer");
}

void Press(VirtualPad& pad, const WindowFixture& fixture, SDL_GameControllerButton button) {
  pad.Button(button, true);
  ReadPads(fixture);
  pad.Button(button, false);
  ReadPads(fixture);
}

bool MakeActive(GameWindow& window) {
  window.show();
  QApplication::setActiveWindow(&window);
  return QTest::qWaitForWindowActive(&window);
}

}  // namespace

void WindowGamepadTest::gamepadPlaysPausesAndStopsAMatch() {
  JoystickSubsystem joysticks;
  QVERIFY(joysticks.running);
  GamepadInput pads;
  QVERIFY(pads.Available());
  WindowFixture fixture;
  fixture.pads = &pads;
  GameWindow& window = fixture.Open();
  QVERIFY(MakeActive(window));
  VirtualPad pad;
  QVERIFY2(pad.Plugged(), SDL_GetError());
  ReadPads(fixture);

  Press(pad, fixture, SDL_CONTROLLER_BUTTON_START);  // on the panel: play
  QVERIFY(window.MatchRunning());
  const int32_t servedAt = fixture.state.player.centerX;
  pad.Stick(-32768, 0);
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  ReadPads(fixture);
  for (int pass = 0; pass < 5; ++pass) fixture.PassTimer().Fire();
  QCOMPARE(fixture.state.player.centerX, servedAt - 5 * 4);
  QCOMPARE(fixture.state.player.smashCharge, int16_t{5});

  pad.Stick(0, 0);
  pad.Button(SDL_CONTROLLER_BUTTON_A, false);
  ReadPads(fixture);
  Press(pad, fixture, SDL_CONTROLLER_BUTTON_START);  // in a match: pause, as F1
  QCOMPARE(fixture.state.paused, uint8_t{1});
  QVERIFY(fixture.Item("pauseItem")->isChecked());
  Press(pad, fixture, SDL_CONTROLLER_BUTTON_START);  // and resume
  QCOMPARE(fixture.state.paused, uint8_t{0});

  Press(pad, fixture, SDL_CONTROLLER_BUTTON_BACK);  // stop, as F4
  QVERIFY(fixture.RunMatchToEnd());
  QVERIFY(fixture.Find<QWidget>("titleScreen")->isVisible());
}

// Pulled out while its stick and A are held: the paddle stops and the charge is let go, as when
// the keys are let go.
void WindowGamepadTest::unpluggingAGamepadMidHoldLetsItsKeysGo() {
  JoystickSubsystem joysticks;
  GamepadInput pads;
  WindowFixture fixture;
  fixture.pads = &pads;
  GameWindow& window = fixture.Open();
  QVERIFY(MakeActive(window));
  auto pad = std::make_unique<VirtualPad>();
  ReadPads(fixture);
  Press(*pad, fixture, SDL_CONTROLLER_BUTTON_START);
  QVERIFY(window.MatchRunning());
  pad->Stick(32767, 0);
  pad->Button(SDL_CONTROLLER_BUTTON_A, true);
  ReadPads(fixture);
  fixture.PassTimer().Fire();
  QCOMPARE(fixture.state.player.velX, 4);
  QCOMPARE(fixture.state.player.smashCharge, int16_t{1});

  pad.reset();
  ReadPads(fixture);
  fixture.PassTimer().Fire();
  QCOMPARE(fixture.state.player.velX, 0);
  QVERIFY(fixture.state.player.smashCharge < 0);  // the charge was lost, with its sound
  QCOMPARE(fixture.effects.played.back(), std::string("Miss"));
}

// While another window is active the pad plays no part: its presses and keys count for nothing.
void WindowGamepadTest::aGamepadIsIgnoredWhileTheWindowIsNotActive() {
  JoystickSubsystem joysticks;
  GamepadInput pads;
  WindowFixture fixture;
  fixture.pads = &pads;
  GameWindow& window = fixture.Open();
  QVERIFY(MakeActive(window));
  VirtualPad pad;
  ReadPads(fixture);
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  QVERIFY(QTest::qWaitForWindowActive(&other));
  QVERIFY(!fixture.Find<QTimer>("padTimer")->isActive());
  QVERIFY(pads.Ignored());
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  Press(pad, fixture, SDL_CONTROLLER_BUTTON_START);
  QVERIFY(!window.MatchRunning());
  QVERIFY(!pads.IsHeld(PlayKey::Smash));
}

// With no pad plugged in, the pads are only looked at now and then, seldom enough not to wake the
// game at every frame and often enough to notice a pad within half a second; a pad plugged in is
// read finer than a frame until it is pulled out.
void WindowGamepadTest::padsAreReadOftenOnlyWhileOneIsPluggedIn() {
  JoystickSubsystem joysticks;
  GamepadInput pads;
  WindowFixture fixture;
  fixture.pads = &pads;
  GameWindow& window = fixture.Open();
  QVERIFY(MakeActive(window));
  const QTimer* timer = fixture.Find<QTimer>("padTimer");
  const auto looksOut = [timer] {
    return timer->isActive() && timer->interval() > 40 && timer->interval() <= 500;
  };
  const auto reads = [timer] { return timer->isActive() && timer->interval() <= 10; };
  ReadPads(fixture);
  QVERIFY(looksOut());

  auto pad = std::make_unique<VirtualPad>();
  QVERIFY2(pad->Plugged(), SDL_GetError());
  ReadPads(fixture);
  QVERIFY(reads());
  ReadPads(fixture);
  QVERIFY(reads());

  pad.reset();
  ReadPads(fixture);
  QVERIFY(looksOut());
}

}  // namespace korvane::testing
