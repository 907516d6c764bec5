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
  QVERIFY(fixture.Item("pauseItem")->isChecked());
  fixture.PassTimer().Fire();
  QCOMPARE(fixture.state.paused, uint8_t{1});
  Press(pad, fixture, SDL_CONTROLLER_BUTTON_START);  // and resume
  QVERIFY(!fixture.Item("pauseItem")->isChecked());
  fixture.PassTimer().Fire();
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

// Versus > a person beside you: with two pads the first steers the near paddle and the second the
// far one; with one left, it is the second player's; after the match every pad is the player's
// again, and the statistics name the far side "Player 2".
void WindowGamepadTest::twoPadsPlayAMatchBesideEachOther() {
  JoystickSubsystem joysticks;
  GamepadInput pads;
  WindowFixture fixture;
  fixture.pads = &pads;
  GameWindow& window = fixture.Open();
  QVERIFY(MakeActive(window));
  auto first = std::make_unique<VirtualPad>();
  VirtualPad second;
  QVERIFY2(first->Plugged() && second.Plugged(), SDL_GetError());
  ReadPads(fixture);
  QCOMPARE(pads.PadCount(), std::size_t{2});

  fixture.Item("versusBesideItem")->trigger();
  QVERIFY(window.MatchRunning());
  QCOMPARE(fixture.state.versus, uint8_t{1});
  QVERIFY(!fixture.Item("versusBesideItem")->isEnabled());
  const int32_t nearAt = fixture.state.player.centerX;
  const int32_t farAt = fixture.state.cpu.centerX;
  first->Stick(-32768, 0);
  second.Stick(32767, 0);
  second.Button(SDL_CONTROLLER_BUTTON_A, true);
  ReadPads(fixture);
  for (int pass = 0; pass < 3; ++pass) fixture.PassTimer().Fire();
  QCOMPARE(fixture.state.player.centerX, nearAt - 3 * 4);
  QCOMPARE(fixture.state.cpu.centerX, farAt + 3 * 4);
  QCOMPARE(fixture.state.cpu.smashCharge, int16_t{3});
  QCOMPARE(fixture.state.player.smashCharge, int16_t{0});

  first.reset();  // one pad left: the second player's
  second.Stick(0, 0);
  second.Button(SDL_CONTROLLER_BUTTON_A, false);
  ReadPads(fixture);
  fixture.PassTimer().Fire();
  const int32_t nearNow = fixture.state.player.centerX;
  second.Stick(-32768, 0);
  ReadPads(fixture);
  fixture.PassTimer().Fire();
  QCOMPARE(fixture.state.player.centerX, nearNow);
  QCOMPARE(fixture.state.cpu.velX, -4);

  Press(second, fixture, SDL_CONTROLLER_BUTTON_BACK);
  QVERIFY(fixture.RunMatchToEnd());
  QCOMPARE(fixture.LabelText("computerCaption"), QStringLiteral("Player 2:"));
  QVERIFY(!pads.SharedByTwo());
  QVERIFY(pads.IsHeld(PlayKey::Left));  // the pad is the player's again

  second.Stick(0, 0);
  ReadPads(fixture);
  fixture.Click("playButton");
  QCOMPARE(fixture.state.versus, uint8_t{0});
  QVERIFY(fixture.Item("stopItem")->isEnabled());
  fixture.Item("stopItem")->trigger();
  QVERIFY(fixture.RunMatchToEnd());
  QCOMPARE(fixture.LabelText("computerCaption"), QStringLiteral("Computer:"));
}

// Without pads the second player's own keys steer the far paddle; in a match against the computer
// they steer nothing. The match is kept in the history as a match beside the player.
void WindowGamepadTest::aMatchBesideTakesTheSecondPlayersKeys() {
  WindowFixture fixture;
  GameWindow& window = fixture.Open();
  fixture.secondKeys.held = {PlayKey::Right, PlayKey::Smash};
  fixture.Click("playButton");
  fixture.PassTimer().Fire();
  QCOMPARE(fixture.state.versus, uint8_t{0});
  QCOMPARE(fixture.state.cpu.smashCharge, int16_t{0});
  fixture.Item("stopItem")->trigger();
  QVERIFY(fixture.RunMatchToEnd());

  fixture.Item("versusBesideItem")->trigger();
  const int32_t farAt = fixture.state.cpu.centerX;
  fixture.PassTimer().Fire();
  fixture.PassTimer().Fire();
  QCOMPARE(fixture.state.cpu.centerX, farAt + 2 * 4);
  QCOMPARE(fixture.state.cpu.smashCharge, int16_t{2});
  fixture.Item("stopItem")->trigger();
  QVERIFY(fixture.RunMatchToEnd());
  const auto& history = window.Game().Records().History();
  QTRY_VERIFY(history.size() == 2);
  QCOMPARE(history[0].versus, VersusSide::None);
  QCOMPARE(history[1].versus, VersusSide::Local);
}

}  // namespace korvane::testing
