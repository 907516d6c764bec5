// The program's arguments: "--help" and "--version" are answered, anything else keeps the game's
// meaning.
#include "frontend/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvane {
namespace {

// One row of the table: the arguments as the program would get them, the request expected, and the
// mix rate expected. In these rows the rate is 44100 when no rate is given, the parsed number for
// PlayMixRate, and 0 for every other request.
struct Case {
  std::vector<std::string_view> arguments;
  CommandLineRequest request;
  int32_t mixRate;
};

// Holds no state of its own; each Case becomes a separate test instance.
class ClassifyCommandLineTest : public ::testing::TestWithParam<Case> {};

// Only the request and the rate are checked here; the game line, replay and network fields are
// covered by the plain tests below.
TEST_P(ClassifyCommandLineTest, GivesTheRequestAndRate) {
  const Case& c = GetParam();
  const CommandLineChoice choice = ClassifyCommandLine(c.arguments);
  EXPECT_EQ(choice.request, c.request);
  EXPECT_EQ(choice.mixRate, c.mixRate);
}

// "22050.5" rounds half to even and stays 22050. "99999999999" is above 2147483647, so it is a bad
// line rather than a clipped rate. A single-dash "-help" is neither an option nor a number. A rate
// before "--version" still gives ShowVersion, and between "--help" and "--version" the earlier one
// decides.
INSTANTIATE_TEST_SUITE_P(
    Table, ClassifyCommandLineTest,
    ::testing::Values(
        Case{{}, CommandLineRequest::PlayDefault, 44100},
        Case{{""}, CommandLineRequest::PlayDefault, 44100},
        Case{{"22050"}, CommandLineRequest::PlayMixRate, 22050},
        Case{{"22050.5"},
             CommandLineRequest::PlayMixRate,
             22050},                                      // halves go to the even neighbour
        Case{{"0"}, CommandLineRequest::PlayMixRate, 0},  // a rate the output then refuses
        Case{{"abc"}, CommandLineRequest::PlayBadLine, 0},
        Case{{"22050", "48000"}, CommandLineRequest::PlayBadLine, 0},
        Case{{"99999999999"}, CommandLineRequest::PlayBadLine, 0},  // does not fit in 32 bits
        Case{{"-help"}, CommandLineRequest::PlayBadLine, 0},
        Case{{"--help"}, CommandLineRequest::ShowUsage, 0},
        Case{{"-h"}, CommandLineRequest::ShowUsage, 0},
        Case{{"--version"}, CommandLineRequest::ShowVersion, 0},
        Case{{"22050", "--version"}, CommandLineRequest::ShowVersion, 0},
        Case{{"--version", "--help"}, CommandLineRequest::ShowVersion, 0},  // the first one wins
        Case{{"--help", "--version"}, CommandLineRequest::ShowUsage, 0}));

// The game line is the arguments joined with single spaces, kept even when they make no valid
// rate; an empty list gives an empty string.
TEST(ClassifyCommandLineTest, KeepsTheWholeLineForTheGame) {
  EXPECT_EQ(ClassifyCommandLine({"not", "a", "rate"}).gameLine, "not a rate");
  EXPECT_EQ(ClassifyCommandLine({}).gameLine, "");
}

// rfind with position 0 can only match at the start, so comparing its result to 0 is a starts-with
// check.
TEST(CommandLineTextsTest, UsageNamesTheProgramTheRateAndBothOptions) {
  const std::string usage = UsageText("korvane");
  EXPECT_EQ(usage.rfind("Usage: korvane [MIXRATE]\n", 0), 0u);
  EXPECT_NE(usage.find("--help"), std::string::npos);
  EXPECT_NE(usage.find("--version"), std::string::npos);
  EXPECT_EQ(usage.back(), '\n');
}

// The version string is taken as given, with "Korvane " before it and a newline after it.
TEST(CommandLineTextsTest, VersionIsTheGamesNameAndNumber) {
  EXPECT_EQ(VersionText("1.1"), "Korvane 1.1\n");
  EXPECT_EQ(VersionText("2.0.3"), "Korvane 2.0.3\n");
}

// "--replay FILE" names the replay wherever it stands; the rest keeps its meaning for the game.
TEST(CommandLineReplayTest, ReplayFileIsTakenOutOfTheGameLine) {
  // A path containing a space is still one argument. "--replay" and its file both leave the game
  // line, which ends up empty.
  CommandLineChoice choice = ClassifyCommandLine({"--replay", "/tmp/my match.kvreplay"});
  EXPECT_EQ(choice.request, CommandLineRequest::PlayDefault);
  EXPECT_EQ(choice.replayFile, "/tmp/my match.kvreplay");
  EXPECT_EQ(choice.gameLine, "");
  // The "22050" left over is still read as the rate even though "--replay" follows it.
  choice = ClassifyCommandLine({"22050", "--replay", "a.kvreplay"});
  EXPECT_EQ(choice.request, CommandLineRequest::PlayMixRate);
  EXPECT_EQ(choice.mixRate, 22050);
  EXPECT_EQ(choice.replayFile, "a.kvreplay");
  // "--replay" as the last argument has no file after it and gives its own request. Without
  // "--replay", replayFile is empty.
  EXPECT_EQ(ClassifyCommandLine({"--replay"}).request, CommandLineRequest::ReplayWithoutFile);
  EXPECT_EQ(ClassifyCommandLine({"22050"}).replayFile, "");
}

// "--host [PORT]" and "--join HOST[:PORT] --code CODE" start a network match; a number right after
// --host is its port, a join needs the host's code, and the rest keeps its meaning for the game.
TEST(CommandLineNetworkTest, HostAndJoinAreTakenOutOfTheGameLine) {
  // hostPort is nullopt when there is no "--host" or its port is refused. A bare "--host" gets
  // 41410.
  struct NetCase {
    std::vector<std::string_view> arguments;
    CommandLineRequest request;
    std::optional<uint16_t> hostPort;
    std::string joinAddress;
    std::string gameLine;
  };
  // Ports run from 1 to 65535, so 0 and 65536 give HostBadPort. After "--host 65535", the next
  // number is the rate again. "--code" may come before "--join", and the address keeps its
  // brackets.
  const NetCase cases[] = {
      {{"--host"}, CommandLineRequest::PlayDefault, 41410, "", ""},
      {{"--host", "5000"}, CommandLineRequest::PlayDefault, 5000, "", ""},
      {{"22050", "--host"}, CommandLineRequest::PlayMixRate, 41410, "", "22050"},
      {{"--host", "65535", "22050"}, CommandLineRequest::PlayMixRate, 65535, "", "22050"},
      {{"--host", "0"}, CommandLineRequest::HostBadPort, std::nullopt, "", ""},
      {{"--host", "65536"}, CommandLineRequest::HostBadPort, std::nullopt, "", ""},
      {{"--join", "[::1]:5000", "--code", "042917"},
       CommandLineRequest::PlayDefault,
       std::nullopt,
       "[::1]:5000",
       ""},
      {{"--code", "042 917", "--join", "example.org", "22050"},
       CommandLineRequest::PlayMixRate,
       std::nullopt,
       "example.org",
       "22050"},
      {{"--join"}, CommandLineRequest::JoinWithoutHost, std::nullopt, "", ""},
      {{"--join", "example.org"},
       CommandLineRequest::JoinWithoutCode,
       std::nullopt,
       "example.org",
       ""},
      {{"--join", "example.org", "--code"},
       CommandLineRequest::JoinWithoutCode,
       std::nullopt,
       "example.org",
       ""},
  };
  for (const NetCase& c : cases) {
    const CommandLineChoice choice = ClassifyCommandLine(c.arguments);
    // The joined line is only used to label a failing row.
    const std::string line = JoinArguments(c.arguments);
    EXPECT_EQ(choice.request, c.request) << line;
    EXPECT_EQ(choice.hostPort, c.hostPort) << line;
    EXPECT_EQ(choice.joinAddress, c.joinAddress) << line;
    // For the refused requests the game line is not pinned, so it is compared only when play goes
    // ahead.
    if (c.request == CommandLineRequest::PlayDefault ||
        c.request == CommandLineRequest::PlayMixRate) {
      EXPECT_EQ(choice.gameLine, c.gameLine) << line;
    }
  }
  EXPECT_NE(UsageText("korvane").find("--join HOST[:PORT] --code CODE"), std::string::npos);
  // The code is kept exactly as typed, inner space included.
  EXPECT_EQ(ClassifyCommandLine({"--code", "042 917", "--join", "h"}).matchCode, "042 917");
  // Each test switch takes the argument after it as its value, and both pairs leave the game line.
  // Their presence leaves the request as plain play.
  const CommandLineChoice tests =
      ClassifyCommandLine({"--test-loop-game", "300", "--test-sway", "400", "--host"});
  EXPECT_EQ(tests.testLoopGame, int16_t{300});
  EXPECT_EQ(tests.testSwayMs, 400);
  EXPECT_EQ(tests.gameLine, "");
  EXPECT_EQ(tests.request, CommandLineRequest::PlayDefault);
  // When a test switch is absent, its field is nullopt.
  EXPECT_EQ(ClassifyCommandLine({"--host"}).testLoopGame, std::nullopt);
  EXPECT_EQ(ClassifyCommandLine({"--host"}).testSwayMs, std::nullopt);
}

}  // namespace
}  // namespace korvane
