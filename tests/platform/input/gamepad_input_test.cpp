// Game pads as SDL virtual joysticks: held keys follow the stick and buttons, Start and Back are
// reported, pads come and go at any time, and an ignored pad holds nothing.
#include "platform/input/gamepad_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "tests/platform/input/virtual_pad.h"

namespace korvane {
namespace {

using testing::VirtualPad;

// The test holds SDL's joystick subsystem itself, so that pads can be plugged in before the
// input opens as well as after.
class GamepadInputTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(joysticks_.running) << SDL_GetError(); }

 private:
  testing::JoystickSubsystem joysticks_;
};

TEST_F(GamepadInputTest, GamepadStickAndButtonsHoldTheirKeys) {
  GamepadInput pads;
  ASSERT_TRUE(pads.Available());
  VirtualPad pad;
  pads.Poll();
  ASSERT_EQ(pads.PadCount(), 1u);
  EXPECT_FALSE(pads.IsHeld(PlayKey::Left));

  pad.Stick(-32768, 0);
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  pad.Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
  pads.Poll();
  EXPECT_TRUE(pads.IsHeld(PlayKey::Left));
  EXPECT_TRUE(pads.IsHeld(PlayKey::Smash));
  EXPECT_TRUE(pads.IsHeld(PlayKey::Widen));
  EXPECT_FALSE(pads.IsHeld(PlayKey::Right));
  EXPECT_FALSE(pads.IsHeld(PlayKey::Boost));

  pad.Stick(0, 0);
  pad.Button(SDL_CONTROLLER_BUTTON_A, false);
  pad.Button(SDL_CONTROLLER_BUTTON_B, true);
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  pads.Poll();
  EXPECT_FALSE(pads.IsHeld(PlayKey::Left));
  EXPECT_FALSE(pads.IsHeld(PlayKey::Smash));
  EXPECT_TRUE(pads.IsHeld(PlayKey::Boost));
  EXPECT_TRUE(pads.IsHeld(PlayKey::Down));
  EXPECT_TRUE(pads.IsHeld(PlayKey::Widen));
}

// The keys are read when the window polls, not when the pad moves.
TEST_F(GamepadInputTest, GamepadKeysChangeOnlyAtAPoll) {
  GamepadInput pads;
  VirtualPad pad;
  pads.Poll();
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_FALSE(pads.IsHeld(PlayKey::Smash));
  pads.Poll();
  EXPECT_TRUE(pads.IsHeld(PlayKey::Smash));
}

TEST_F(GamepadInputTest, GamepadStartAndBackAreReportedOncePerPress) {
  GamepadInput pads;
  VirtualPad pad;
  pads.Poll();
  pad.Button(SDL_CONTROLLER_BUTTON_START, true);
  EXPECT_EQ(pads.Poll(), std::vector<PadCommand>{PadCommand::Start});
  EXPECT_TRUE(pads.Poll().empty()) << "a Start held down is one press";
  pad.Button(SDL_CONTROLLER_BUTTON_START, false);
  pads.Poll();
  pad.Button(SDL_CONTROLLER_BUTTON_BACK, true);
  pad.Button(SDL_CONTROLLER_BUTTON_X, true);  // not a command
  EXPECT_EQ(pads.Poll(), std::vector<PadCommand>{PadCommand::Back});
  for (int key = 0; key < 8; ++key) EXPECT_FALSE(pads.IsHeld(static_cast<PlayKey>(key))) << key;
}

TEST_F(GamepadInputTest, GamepadUnpluggedMidHoldReleasesEverythingItHeld) {
  GamepadInput pads;
  VirtualPad pad;
  pads.Poll();
  pad.Stick(32767, 32767);
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  pad.Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
  pads.Poll();
  ASSERT_TRUE(pads.IsHeld(PlayKey::Right) && pads.IsHeld(PlayKey::Down));
  ASSERT_TRUE(pads.IsHeld(PlayKey::Smash) && pads.IsHeld(PlayKey::Narrow));

  pad.Unplug();
  pads.Poll();
  EXPECT_EQ(pads.PadCount(), 0u);
  for (int key = 0; key < 8; ++key) EXPECT_FALSE(pads.IsHeld(static_cast<PlayKey>(key))) << key;
}

// Pads plugged in before the input opens are found, and so are pads plugged in later; with two,
// a key is held while either holds it, and unplugging one leaves the other's keys.
TEST_F(GamepadInputTest, GamepadsComeAndGoAtAnyTime) {
  VirtualPad early;
  GamepadInput pads;
  pads.Poll();
  EXPECT_EQ(pads.PadCount(), 1u);
  VirtualPad late;
  pads.Poll();
  EXPECT_EQ(pads.PadCount(), 2u);

  early.Button(SDL_CONTROLLER_BUTTON_A, true);
  late.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  pads.Poll();
  EXPECT_TRUE(pads.IsHeld(PlayKey::Smash));
  EXPECT_TRUE(pads.IsHeld(PlayKey::Up));

  early.Unplug();
  pads.Poll();
  EXPECT_EQ(pads.PadCount(), 1u);
  EXPECT_FALSE(pads.IsHeld(PlayKey::Smash));
  EXPECT_TRUE(pads.IsHeld(PlayKey::Up));

  VirtualPad again;
  pads.Poll();
  EXPECT_EQ(pads.PadCount(), 2u);
}

// While the window is not active the pads hold nothing and their presses are dropped; when it is
// active again, what is still held counts again.
TEST_F(GamepadInputTest, IgnoredGamepadsHoldNothingAndReportNothing) {
  GamepadInput pads;
  VirtualPad pad;
  pads.Poll();
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  pads.Poll();
  ASSERT_TRUE(pads.IsHeld(PlayKey::Left));

  pads.SetIgnored(true);
  EXPECT_FALSE(pads.IsHeld(PlayKey::Left)) << "released at once, before the next poll";
  pad.Button(SDL_CONTROLLER_BUTTON_START, true);
  EXPECT_TRUE(pads.Poll().empty());
  EXPECT_FALSE(pads.IsHeld(PlayKey::Left));

  pads.SetIgnored(false);
  EXPECT_TRUE(pads.Poll().empty()) << "a press made while ignored is not reported later";
  EXPECT_TRUE(pads.IsHeld(PlayKey::Left));
}

// A plain joystick SDL has no mapping for becomes a pad through SDL_GAMECONTROLLERCONFIG, read when
// SDL's joystick subsystem starts.
TEST(GamepadInputMappings, GamepadMappingFromTheEnvironmentIsUsed) {
  constexpr Uint16 kProduct = 0x0777;
  std::string guid;
  {
    GamepadInput pads;
    VirtualPad stick(SDL_JOYSTICK_TYPE_UNKNOWN, kProduct);
    guid = stick.Guid();
    pads.Poll();
    EXPECT_EQ(pads.PadCount(), 0u) << "an unmapped joystick is not a pad";
  }
  ASSERT_EQ(SDL_WasInit(SDL_INIT_JOYSTICK), 0u) << "the mappings are read again at the next start";

  // Button 3 of the joystick is the pad's south button, axis 0 its stick's x.
  const std::string mapping = guid + ",Korvane test pad,a:b3,leftx:a0,platform:Linux,";
  ASSERT_EQ(setenv("SDL_GAMECONTROLLERCONFIG", mapping.c_str(), 1), 0);
  GamepadInput pads;
  unsetenv("SDL_GAMECONTROLLERCONFIG");
  VirtualPad stick(SDL_JOYSTICK_TYPE_UNKNOWN, kProduct);
  pads.Poll();
  ASSERT_EQ(pads.PadCount(), 1u);
  stick.Button(static_cast<SDL_GameControllerButton>(3), true);
  stick.Stick(-32768, 0);
  pads.Poll();
  EXPECT_TRUE(pads.IsHeld(PlayKey::Smash));
  EXPECT_TRUE(pads.IsHeld(PlayKey::Left));
}

// Opening the pads brings up SDL's event queue; SIGINT and SIGTERM must stay the program's.
TEST(GamepadInputSignals, GamepadInputLeavesTheProgramsSignalsAlone) {
  ASSERT_EQ(SDL_WasInit(SDL_INIT_EVENTS), 0u) << "needs a process where SDL's events are not up";
  SDL_ResetHint(SDL_HINT_NO_SIGNAL_HANDLERS);
  GamepadInput pads;
  ASSERT_TRUE(pads.Available());
  for (int signal : {SIGINT, SIGTERM}) {
    struct sigaction action {};
    ASSERT_EQ(sigaction(signal, nullptr, &action), 0);
    EXPECT_EQ(action.sa_handler, SIG_DFL) << signal;
  }
}

}  // namespace
}  // namespace korvane
