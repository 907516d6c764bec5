// The tour's ten opponents: who they are, how they look and the numbers their steps play by.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/drawing_surface.h"

namespace korvane {

// What an opponent does while the ball is not its business: flying away, or coming but not yet
// deep enough for it to wake.
enum class IdleHabit : uint8_t {
  Chase,  // keeps following the ball, as the computer does
  Home,   // drifts back to the middle of the court
  Still,  // stands where it is
};

// The far paddle as an opponent draws it.
struct PaddleLook {
  Colour pen = 0;
  int penWidth = 1;
  Colour fill = 0;
  FillStyle pattern = FillStyle::Solid;
};

// How one opponent plays. Every opponent moves by the same steps (opponent_steps.h); these numbers
// make the difference a player sees.
struct OpponentStyle {
  std::string_view name;       // one word: the replay file and the command line use it
  std::string_view character;  // one line about how it plays

  // Following.
  int32_t step = 4;       // pixels a frame, the computer's S
  int32_t deadZone = 8;   // an axis stays still while the target is this close to the centre
  int16_t wakeDepth = 0;  // an incoming ball is followed once it is at least this deep
  IdleHabit idle = IdleHabit::Chase;
  double foresight = 0.0;  // 0 follows the ball where it is, 1 where it will reach the far wall

  // Shape: 0 reshapes towards a ball out of reach as the computer does; otherwise the width the
  // paddle keeps to (64 tall and narrow .. 160 wide and flat).
  int32_t holdWidth = 0;

  // Boost: a second step when the target lies beyond the paddle's edge less this inset (negative:
  // never), and, when `boostFrames` is above 0, only for a ball coming that will arrive within so
  // many frames.
  int32_t boostInset = -1;
  int32_t boostFrames = 0;

  // Spin: as the ball arrives, the chance of moving across it to send it off with spin, how far
  // (pixels, a multiple of 4) and whether the spin goes away from the player's paddle rather than
  // either way at random.
  double spinChance = 0.0;
  int32_t spinMove = 0;
  bool aimsAway = false;
  // Returns standing still speed the ball up sideways, as the hard computer's do.
  bool standingSpin = false;

  // Smash: with the ball at most `smashWindow` frames away (0: never), each frame arms with this
  // chance; an armed smash is given up with chance 1 in `smashDoubts` a frame (0: never).
  int32_t smashWindow = 0;
  double smashChance = 0.0;
  int32_t smashDoubts = 0;

  PaddleLook look;
};

inline constexpr int kOpponentCount = 10;

// The opponents in the tour's order, gentlest first.
std::span<const OpponentStyle> Opponents();

// Opponent 1..10; null for 0 (the computer of the Options menu) or any other number.
const OpponentStyle* OpponentNumbered(int number);

// The number of the opponent with this name, whatever its letter case.
std::optional<int> OpponentNamed(std::string_view name);

}  // namespace korvane
