// Keyboard and pad together: a key counts as held while either input holds it.
#include "platform/input/combined_keyboard_state.h"

#include <gtest/gtest.h>

#include "tests/engine/service_fakes.h"

namespace korvane {
namespace {

TEST(CombinedKeyboardState, AKeyIsHeldWhileEitherInputHoldsIt) {
  testing::HeldKeys keyboard;
  testing::HeldKeys pad;
  const CombinedKeyboardState both(keyboard, pad);
  keyboard.held = {PlayKey::Left};
  pad.held = {PlayKey::Left, PlayKey::Smash};
  EXPECT_TRUE(both.IsHeld(PlayKey::Left));
  EXPECT_TRUE(both.IsHeld(PlayKey::Smash));
  EXPECT_FALSE(both.IsHeld(PlayKey::Right));

  keyboard.held.clear();  // the keyboard lets go: the pad still holds Left
  EXPECT_TRUE(both.IsHeld(PlayKey::Left));
  pad.held.clear();
  keyboard.held = {PlayKey::Smash};  // the pad lets go: the keyboard still holds Space
  EXPECT_FALSE(both.IsHeld(PlayKey::Left));
  EXPECT_TRUE(both.IsHeld(PlayKey::Smash));
}

}  // namespace
}  // namespace korvane
