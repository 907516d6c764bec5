// A pad's controls as keys of play: the d-pad and the stick with its round dead zone, the buttons;
// and whose keys each pad's are when two people beside each other share them.
#include "platform/input/pad_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvane {
namespace {

struct StickCase {
  int16_t x;
  int16_t y;
  bool left;
  bool right;
  bool up;
  bool down;
  const char* why;
};

// The dead zone is a circle of a quarter of the travel; outside it, eight sectors of 45 degrees.
TEST(GamepadKeys, StickPointsTheArrowsOfItsSector) {
  const StickCase cases[] = {
      {0, 0, false, false, false, false, "resting"},
      {-8000, 0, false, false, false, false, "just inside the dead zone"},
      {-8300, 0, true, false, false, false, "just outside the dead zone"},
      {-7000, -7000, true, false, true, false, "diagonal outside the circle, inside a square zone"},
      {-5500, 5500, false, false, false, false, "diagonal inside the circle"},
      {-32768, 0, true, false, false, false, "full left"},
      {32767, 0, false, true, false, false, "full right"},
      {0, -32768, false, false, true, false, "full up (y grows downwards)"},
      {0, 32767, false, false, false, true, "full down"},
      {-32768, 12000, true, false, false, false, "left, a little down: still the straight sector"},
      {-32768, 14000, true, false, false, true, "left and down enough: the diagonal sector"},
      {32767, 32767, false, true, false, true, "full diagonal"},
  };
  for (const StickCase& c : cases) {
    PadSnapshot pad;
    pad.stickX = c.x;
    pad.stickY = c.y;
    const PadKeys keys = HeldKeysFor(pad);
    const std::string why = c.why;
    EXPECT_EQ(Holds(keys, PlayKey::Left), c.left) << why;
    EXPECT_EQ(Holds(keys, PlayKey::Right), c.right) << why;
    EXPECT_EQ(Holds(keys, PlayKey::Up), c.up) << why;
    EXPECT_EQ(Holds(keys, PlayKey::Down), c.down) << why;
  }
}

// Each control holds exactly its own key: the d-pad the arrows, A smash, B boost, the left shoulder
// narrow and the right shoulder widen.
TEST(GamepadKeys, EachButtonHoldsOneKey) {
  struct ButtonCase {
    bool PadSnapshot::*control;
    PlayKey key;
  };
  const ButtonCase cases[] = {
      {&PadSnapshot::dpadLeft, PlayKey::Left},       {&PadSnapshot::dpadRight, PlayKey::Right},
      {&PadSnapshot::dpadUp, PlayKey::Up},           {&PadSnapshot::dpadDown, PlayKey::Down},
      {&PadSnapshot::south, PlayKey::Smash},         {&PadSnapshot::east, PlayKey::Boost},
      {&PadSnapshot::leftShoulder, PlayKey::Narrow}, {&PadSnapshot::rightShoulder, PlayKey::Widen},
  };
  for (const ButtonCase& c : cases) {
    PadSnapshot pad;
    pad.*c.control = true;
    const PadKeys keys = HeldKeysFor(pad);
    for (int key = 0; key < 8; ++key) {
      EXPECT_EQ(keys[static_cast<std::size_t>(key)], static_cast<PlayKey>(key) == c.key)
          << "control for key " << static_cast<int>(c.key) << ", key " << key;
    }
  }
}

TEST(GamepadKeys, DpadAndStickTogetherHoldBothDirections) {
  PadSnapshot pad;
  pad.dpadUp = true;
  pad.stickX = 32767;
  const PadKeys keys = HeldKeysFor(pad);
  EXPECT_TRUE(Holds(keys, PlayKey::Up));
  EXPECT_TRUE(Holds(keys, PlayKey::Right));
  EXPECT_FALSE(Holds(keys, PlayKey::Left));
}

// One pad is the second person's; of two or more, the first pad is the first person's, the second
// the second person's; alone, the player has every pad.
TEST(GamepadKeys, PadsAreSharedOutBetweenTwoPeople) {
  using enum PadOwner;
  const struct {
    std::size_t count;
    bool shared;
    std::vector<PadOwner> owners;
  } cases[] = {
      {1, false, {FirstPlayer}},
      {3, false, {FirstPlayer, FirstPlayer, FirstPlayer}},
      {1, true, {SecondPlayer}},
      {2, true, {FirstPlayer, SecondPlayer}},
      {4, true, {FirstPlayer, SecondPlayer, Nobody, Nobody}},
  };
  for (const auto& c : cases) {
    for (std::size_t pad = 0; pad < c.count; ++pad) {
      EXPECT_EQ(OwnerOfPad(pad, c.count, c.shared), c.owners[pad])
          << c.count << " pads, shared " << c.shared << ", pad " << pad;
    }
  }
}

}  // namespace
}  // namespace korvane
