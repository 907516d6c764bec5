// The one record a match and the window share: paddles, ball, depth frame, rules, flags and options.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace korvane {

// A box on the court or screen as (left, top, right, bottom), in pixels.
struct Box {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  friend bool operator==(const Box&, const Box&) = default;
};

// One paddle; the same record serves the player (near end) and the computer or a second person
// (far end).
struct Paddle {
  int32_t centerX = 0;
  int32_t centerY = 0;
  int32_t width = 0;   // 64..160 in steps of 4; width + height == 192
  int32_t height = 0;  // 32..128 in steps of 4
  int32_t velX = 0;    // this frame's horizontal move
  int32_t velY = 0;    // this frame's vertical move
  Box screenRect;      // as drawn: the court rectangle (player) or its far-wall projection (computer)
  Box smashBar;        // on-court smash meter; bottom follows smashCharge
  Box boostLamp;       // on-court boost lamp, an ellipse's box
  int16_t boostEnergy = 0;  // 0..510
  int16_t smashCharge = 0;  // -42..20: > 0 charging, < 0 recovering
  int16_t score = 0;
  uint8_t scored = 0;  // this side won the running rally
  uint8_t keyBoost = 0;
  uint8_t keySmash = 0;  // for the computer: its smash is armed
  uint8_t keyLeft = 0;
  uint8_t keyRight = 0;
  uint8_t keyUp = 0;
  uint8_t keyDown = 0;
  uint8_t keyNarrow = 0;
  uint8_t keyWiden = 0;

  friend bool operator==(const Paddle&, const Paddle&) = default;
};

// The ball: court position, depth, per-frame steps and its sprite on the screen.
struct Ball {
  int16_t x = 0;   // 16..624
  int16_t y = 0;   // 16..464
  int16_t z = 0;   // 0 (player) .. 192 (computer)
  int16_t vx = 0;
  int16_t vy = 0;
  int16_t vz = 0;  // never 0 once a match has started
  int16_t spriteLeft = 0;
  int16_t spriteTop = 0;
  int16_t spriteSize = 0;  // at most 32

  friend bool operator==(const Ball&, const Ball&) = default;
};

struct ScreenPoint {
  int32_t x = 0;
  int32_t y = 0;

  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// The tunnel's cross-section at the ball's depth: corner 0 is left-top, corner 1 right-bottom.
struct DepthFrame {
  std::array<ScreenPoint, 2> corner{};

  Box AsBox() const { return {corner[0].x, corner[0].y, corner[1].x, corner[1].y}; }

  friend bool operator==(const DepthFrame&, const DepthFrame&) = default;
};

// The player's options, kept in the options file.
struct Options {
  int16_t speed = 0;        // 1..9
  int16_t musicVolume = 0;  // 0..8
  uint8_t soundsOn = 0;
  uint8_t assistantsOn = 0;
  uint8_t hardCpu = 0;  // also used as the number 0 or 1 in the computer's arithmetic

  friend bool operator==(const Options&, const Options&) = default;
};

inline constexpr Options kDefaultOptions{5, 4, 1, 1, 0};

// Everything that outlives one step. The program holds exactly one; every field starts at 0 or empty.
struct MatchState {
  Paddle player;
  Paddle cpu;
  Ball ball;
  DepthFrame depthFrame;
  int16_t pointValue = 0;
  int16_t scoreLimit = 0;       // score game limit, -1 in a loop game
  int16_t loopsLeft = 0;        // frames left in a loop game, -1 in a score game
  int16_t progressiveStep = 0;  // 0..3, added to pointValue at each return
  uint8_t versus = 0;           // a person steers the far paddle (StartMatch sets it)
  uint8_t opponent = 0;         // 1..10: a tour opponent plays the far paddle; 0: the computer
  int16_t farScoreLimit = 0;    // the match also ends when the far side reaches it; 0: none
  uint8_t gameOver = 0;
  uint8_t paused = 0;
  uint8_t quitRequested = 0;  // never cleared
  int32_t startTick = 0;      // tick count at match start, read back as unsigned
  int32_t songHandle = 0;
  std::string songName;
  std::string statusText;
  Options options;
  uint8_t musicAvailable = 0;

  friend bool operator==(const MatchState&, const MatchState&) = default;
};

}  // namespace korvane
