// A recorded match as plain data: its rules and options at the start, its draws, the keys of every
// frame (of both people in a versus match), what changed between frames, its points and how it
// ended.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/match_state.h"
#include "engine/services.h"

namespace korvane {

// `frames` frames in a row with the same keys held.
struct KeyRun {
  HeldKeys keys = 0;
  int64_t frames = 0;

  friend bool operator==(const KeyRun&, const KeyRun&) = default;
};

// What can change between two frames of a recorded match.
enum class ChangeKind : uint8_t {
  HardCpu,       // the hard computer option, 0 or 1
  Speed,         // 1..9
  SoundsOn,      // 0 or 1
  AssistantsOn,  // 0 or 1
  SkipDraws,     // the generator served this many draws to something else (a song pick, the title)
  EndRequest,    // Stop was chosen or the window was closed; value 0
};

// A change that took effect before the pass that played frame `frame` (frames count from 1).
struct MatchChange {
  int64_t frame = 0;
  ChangeKind kind = ChangeKind::Speed;
  int64_t value = 0;

  friend bool operator==(const MatchChange&, const MatchChange&) = default;
};

// A point won in frame `frame`.
struct RecordedPoint {
  int64_t frame = 0;
  bool playerWon = false;

  friend bool operator==(const RecordedPoint&, const RecordedPoint&) = default;
};

// Who played the far paddle and, in a match of two people, which side the recording game played.
enum class VersusSide : uint8_t {
  None,   // one player against the computer
  Local,  // two people on one machine: the game played both paddles
  Host,   // across the network, recorded by the host, who played the near paddle
  Guest,  // across the network, recorded by the guest, who played the far paddle
};

enum class MatchEndKind : uint8_t {
  Won,      // a limit ended it with the player (the near side) ahead
  Lost,     // a limit ended it with the computer (the far side) ahead
  Tied,     // a loop game ended level
  Stopped,  // the player chose Stop
  Closed,   // the window was closed or the game quit
};

// The game's generator as the seed it was made with and the count of values drawn from it before
// the match's first draw. Moving on over the draws costs time, so a replay keeps the generator
// this way only up to kMostSeededDraws of them, and its whole state beyond.
struct SeededGenerator {
  uint64_t seed = 0;
  uint64_t drawn = 0;

  friend bool operator==(const SeededGenerator&, const SeededGenerator&) = default;
};
inline constexpr uint64_t kMostSeededDraws = uint64_t{1} << 28;

struct MatchEnd {
  MatchEndKind how = MatchEndKind::Stopped;
  int64_t frames = 0;  // frames played
  int16_t playerScore = 0;
  int16_t cpuScore = 0;
  uint32_t elapsedMs = 0;  // the time spent, as the statistics showed it

  friend bool operator==(const MatchEnd&, const MatchEnd&) = default;
};

struct Replay {
  std::string gameVersion;
  int16_t scoreLimit = -1;  // -1 in a loop game
  int16_t loops = -1;       // -1 in a score game
  int16_t progressiveStep = 0;
  uint8_t hardCpu = 0;
  int16_t speed = 5;
  uint8_t soundsOn = 1;
  uint8_t assistantsOn = 1;
  VersusSide versus = VersusSide::None;
  uint8_t opponent = 0;       // a tour opponent, 1..10, in the computer's place; 0: the computer
  int16_t farScoreLimit = 0;  // the match also ended when the far side reached it; 0: no such limit
  // The game's generator just before the match's first draw, as its seed and the values drawn
  // before, or as its whole state; neither when the draws are listed.
  std::optional<SeededGenerator> generatorSeed;
  std::string generatorState;
  std::vector<double> draws;    // every draw of the match, in order, when there is no generator
  std::vector<KeyRun> keys;     // the player's, at the near end
  std::vector<KeyRun> farKeys;  // in a versus match the far person's, in court terms
  std::vector<MatchChange> changes;  // in the order they took effect
  std::vector<RecordedPoint> points;
  MatchEnd end;

  friend bool operator==(const Replay&, const Replay&) = default;
};

// The match's draws come from the game's generator (seeded or restored), not from a list.
inline bool HasGenerator(const Replay& replay) {
  return replay.generatorSeed.has_value() || !replay.generatorState.empty();
}

// The words the replay file and the history use for how a match ended, and back.
const char* EndKindName(MatchEndKind how);
std::optional<MatchEndKind> EndKindNamed(std::string_view name);

// The words for the sides of a versus match: "local", "host", "guest" (and "" for none), and back.
const char* VersusSideName(VersusSide side);
std::optional<VersusSide> VersusSideNamed(std::string_view name);

// Who won a point in a pass, from the scores before it and the state after it: true for the
// player, false for the computer, nothing when no score grew.
inline std::optional<bool> PointOfPass(int16_t playerBefore, int16_t cpuBefore,
                                       const MatchState& after) {
  if (after.player.score != playerBefore) return true;
  if (after.cpu.score != cpuBefore) return false;
  return std::nullopt;
}

}  // namespace korvane
