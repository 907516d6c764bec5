// What the program's arguments ask for: the usage text, the version, or the game with its mix rate.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

enum class CommandLineRequest : uint8_t {
  ShowUsage,          // "--help" or "-h": print the usage text and exit
  ShowVersion,        // "--version": print the version and exit
  PlayDefault,        // no arguments (or only blanks): the music output at 44100 Hz
  PlayMixRate,        // one whole number: the music output at that rate
  PlayBadLine,        // anything else: the game starts with its start-up error box and no music
  ReplayWithoutFile,  // "--replay" as the last argument: say so and exit
  JoinWithoutHost,    // "--join" as the last argument: say so and exit
  HostBadPort,        // "--host" with a number that is no port (1 to 65535): say so and exit
  JoinWithoutCode,    // "--join" without "--code", or "--code" as the last argument: say so, exit
};

struct CommandLineChoice {
  CommandLineRequest request = CommandLineRequest::PlayDefault;
  int32_t mixRate = 0;     // the rate asked for; meaningful for PlayDefault and PlayMixRate
  std::string gameLine;    // the arguments joined by blanks, as the game's start-up reads them
  std::string replayFile;  // "--replay FILE": the recorded match to watch once the game is up
  // "--host [PORT]": host a network match once the game is up, on this port (41410 by default).
  std::optional<uint16_t> hostPort;
  // "--join HOST[:PORT]": join the network match hosted there once the game is up.
  std::string joinAddress;
  // "--code CODE": the host's match code, as typed; with --host, the code to host with (for
  // scripts; the game draws one otherwise).
  std::string matchCode;
  // "--test-loop-game N", for the end-to-end tests only: the setup panel starts set to a loop game
  // of N frames, so that a scripted match is short. No player needs it.
  std::optional<int16_t> testLoopGame;
  // "--test-sway MS", for the end-to-end tests only: the player's paddle sways from corner to
  // corner every MS milliseconds (TestSwayKeys).
  std::optional<int> testSwayMs;
};

// Classifies the arguments after the program's name. The first "--help", "-h" or "--version"
// among them wins; "--replay FILE" names a replay to watch, "--host [PORT]" and "--join
// HOST[:PORT] --code CODE" a network match to host or join; the rest of the line keeps the game's
// meaning.
CommandLineChoice ClassifyCommandLine(const std::vector<std::string_view>& arguments);

// The arguments joined by single blanks: the command line as the game's start-up reads it.
std::string JoinArguments(const std::vector<std::string_view>& arguments);

// The text printed for "--help", ending in a line break.
std::string UsageText(std::string_view programName);

// The text printed for "--version", ending in a line break: "Korvane 1.1".
std::string VersionText(std::string_view version);

}  // namespace korvane
