// The simulator's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvane::sim {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr int64_t kDefaultMaxFrames = 1'000'000;

struct SimOptions {
  std::optional<std::string> keysFile;
  std::optional<std::string> followSkill;  // a scripted player of this skill instead of keys
  std::optional<std::string> farKeysFile;  // the far person's keys in a versus match
  bool versus = false;                     // a second person steers the far paddle
  std::optional<std::string> drawsFile;
  std::optional<uint64_t> seed;
  std::optional<std::string> recordFile;  // write the match's replay here
  std::optional<std::string> replayFile;  // play this replay instead of scripts
  std::optional<std::string> linkFile;    // print this replay's link on the page at linkBase
  std::string linkBase;
  uint8_t hardCpu = 0;
  uint8_t opponent = 0;       // a tour opponent, 1..10, in the computer's place
  int16_t farScoreLimit = 0;  // the match also ends when the far side reaches it
  int16_t progressiveStep = 0;
  int16_t scoreLimit = 150;  // -1 in a loop game
  int16_t loops = -1;        // -1 in a score game
  int64_t maxFrames = kDefaultMaxFrames;
  bool trace = false;
  bool help = false;
};

// Reads the arguments after the program's name. Throws UsageError with a message for bad input.
SimOptions ParseSimOptions(const std::vector<std::string>& args);

std::string SimUsage();

}  // namespace korvane::sim
