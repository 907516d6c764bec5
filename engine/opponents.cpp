// The tour's ten opponents: who they are, how they look and the numbers their steps play by.
#include "engine/opponents.h"

#include <array>
#include <cctype>

namespace korvane {

namespace {

// Each builder starts from a default OpponentStyle and sets only the numbers that differ, so an
// unset field keeps its default. Pebble stands still until the ball is at depth 120 coming its
// way, and holds the widest paddle.
constexpr OpponentStyle Pebble() {
  OpponentStyle s;
  s.name = "Pebble";
  s.character = "Rolls after the ball once it is close, and hopes for the best.";
  s.step = 3;
  s.deadZone = 12;
  s.wakeDepth = 120;
  s.idle = IdleHabit::Still;
  s.holdWidth = 160;
  s.look = {RGB(200, 200, 190), 1, RGB(120, 120, 110), FillStyle::Horizontal};
  return s;
}

// A dead zone of 4 with step 3 keeps it chasing the ball's current position on almost every frame.
constexpr OpponentStyle Wren() {
  OpponentStyle s;
  s.name = "Wren";
  s.character = "Darts about the whole time, never quite where the ball will be.";
  s.step = 3;
  s.deadZone = 4;
  s.idle = IdleHabit::Chase;
  s.spinChance = 0.1;
  s.spinMove = 4;
  s.look = {RGB(230, 170, 100), 1, RGB(140, 90, 40), FillStyle::DownwardDiagonal};
  return s;
}

// Idle it goes home to the middle; with boostInset 0 it boosts as soon as the target passes the
// paddle's edge.
constexpr OpponentStyle Tallow() {
  OpponentStyle s;
  s.name = "Tallow";
  s.character = "Slow to warm up, and a tall, soft wall once it has.";
  s.step = 4;
  s.wakeDepth = 80;
  s.idle = IdleHabit::Home;
  s.holdWidth = 72;
  s.boostInset = 0;
  s.look = {RGB(255, 240, 170), 1, RGB(190, 170, 90), FillStyle::Vertical};
  return s;
}

// Foresight 0.3 leans only a little towards the arrival point; its spin draw succeeds below 0.6 on
// arrival frames.
constexpr OpponentStyle Juniper() {
  OpponentStyle s;
  s.name = "Juniper";
  s.character = "Puts a twist on nearly every ball it sends back.";
  s.step = 4;
  s.idle = IdleHabit::Chase;
  s.foresight = 0.3;
  s.spinChance = 0.6;
  s.spinMove = 4;
  s.look = {RGB(90, 230, 210), 1, RGB(30, 130, 120), FillStyle::Cross};
  return s;
}

// smashDoubts 0 means an armed smash is never given up; it arms on a draw below 0.35 in the last
// 14 frames.
constexpr OpponentStyle Brisk() {
  OpponentStyle s;
  s.name = "Brisk";
  s.character = "Charges a smash at the first chance and lets fly.";
  s.step = 6;
  s.idle = IdleHabit::Home;
  s.foresight = 0.4;
  s.boostInset = 8;
  s.smashWindow = 14;
  s.smashChance = 0.35;
  s.smashDoubts = 0;
  s.look = {RGB(255, 150, 30), 2, RGB(170, 80, 0), FillStyle::UpwardDiagonal};
  s.deadZone = 8;
  return s;
}

// smashWindow 0 keeps it from arming a smash, and boostFrames 40 allows boosts only in the ball's
// last 40 frames of flight.
constexpr OpponentStyle Ferro() {
  OpponentStyle s;
  s.name = "Ferro";
  s.character = "A wide iron wall that boosts to wherever the ball is going.";
  s.step = 4;
  s.idle = IdleHabit::Home;
  s.foresight = 0.8;
  s.holdWidth = 160;
  s.boostInset = 24;
  s.standingSpin = true;
  s.look = {RGB(160, 190, 235), 2, RGB(70, 90, 140), FillStyle::Solid};
  s.smashWindow = 0;
  s.smashChance = 0.0;
  s.boostFrames = 40;
  return s;
}

// aimsAway makes its spin move away from the player's paddle centre rather than on a random
// diagonal.
constexpr OpponentStyle Quill() {
  OpponentStyle s;
  s.name = "Quill";
  s.character = "Thin as a pen, and every return is aimed away from you.";
  s.step = 5;
  s.deadZone = 4;
  s.idle = IdleHabit::Home;
  s.foresight = 0.7;
  s.holdWidth = 64;
  s.boostInset = 8;
  s.spinChance = 0.4;
  s.spinMove = 8;
  s.aimsAway = true;
  s.look = {RGB(255, 255, 255), 1, RGB(60, 70, 200), FillStyle::Vertical};
  return s;
}

// Foresight 1.0 aims at the arrival point itself; idle it stands still.
constexpr OpponentStyle Sable() {
  OpponentStyle s;
  s.name = "Sable";
  s.character = "Reads the flight, waits where the ball will land, smashes late.";
  s.step = 5;
  s.idle = IdleHabit::Still;
  s.foresight = 1.0;
  s.boostInset = 16;
  s.spinChance = 0.3;
  s.spinMove = 8;
  s.aimsAway = true;
  s.smashWindow = 10;
  s.smashChance = 0.3;
  s.smashDoubts = 40;
  s.look = {RGB(190, 120, 255), 1, RGB(90, 40, 140), FillStyle::DiagonalCross};
  return s;
}

// Its inset of 32 lets it boost for targets well inside the paddle's edge.
constexpr OpponentStyle Vesper() {
  OpponentStyle s;
  s.name = "Vesper";
  s.character = "Boosts everywhere, spins most returns and smashes often.";
  s.step = 5;
  s.deadZone = 6;
  s.idle = IdleHabit::Chase;
  s.foresight = 0.8;
  s.boostInset = 32;
  s.spinChance = 0.6;
  s.spinMove = 8;
  s.smashWindow = 20;
  s.smashChance = 0.15;
  s.smashDoubts = 25;
  s.look = {RGB(255, 90, 210), 2, RGB(150, 20, 110), FillStyle::Horizontal};
  return s;
}

// Step 7 is the largest in the table, and smashDoubts 0 keeps every armed smash.
constexpr OpponentStyle Halcyon() {
  OpponentStyle s;
  s.name = "Halcyon";
  s.character = "Calm, exact and never out of place: the last wall of the tunnel.";
  s.step = 7;
  s.deadZone = 4;
  s.idle = IdleHabit::Home;
  s.foresight = 0.9;
  s.boostInset = 8;
  s.spinChance = 0.5;
  s.spinMove = 8;
  s.aimsAway = true;
  s.standingSpin = true;
  s.smashWindow = 20;
  s.smashChance = 0.4;
  s.smashDoubts = 0;
  s.look = {RGB(255, 215, 60), 2, RGB(160, 120, 0), FillStyle::Cross};
  return s;
}

// The array order gives the numbers 1..10, so Tallow is 2 and Wren 3.
constexpr std::array<OpponentStyle, kOpponentCount> kOpponents = {
    Pebble(), Tallow(), Wren(), Juniper(), Brisk(), Sable(), Ferro(), Quill(), Vesper(), Halcyon(),
};

// Case-insensitive, byte by byte; the cast to unsigned char keeps std::tolower defined for bytes
// above 127.
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

// The span views the static table and stays valid for the program's life.
std::span<const OpponentStyle> Opponents() {
  return kOpponents;
}

const OpponentStyle* OpponentNumbered(int number) {
  // Numbers are 1-based; 0, the computer, and anything outside 1..10 give nullptr.
  if (number < 1 || number > kOpponentCount) return nullptr;
  return &kOpponents[static_cast<size_t>(number - 1)];
}

std::optional<int> OpponentNamed(std::string_view name) {
  for (size_t i = 0; i < kOpponents.size(); ++i) {
    // The first match wins and is returned 1-based, so "wren" gives 3.
    if (SameLetters(kOpponents[i].name, name)) return static_cast<int>(i + 1);
  }
  return std::nullopt;
}

}  // namespace korvane
