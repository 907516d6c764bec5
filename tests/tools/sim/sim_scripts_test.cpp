// The simulator's inputs: keys files, draws files and the command line.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/opponents.h"
#include "tools/sim/draw_script.h"
#include "tools/sim/key_script.h"
#include "tools/sim/sim_options.h"
#include "tools/sim/trace_writer.h"

namespace korvane::sim {
namespace {

// Parses an inline keys script through a string stream with the default file kind, so a test can
// write a script as a literal.
std::vector<HeldKeys> Keys(const std::string& text) {
  std::istringstream in(text);
  return ParseKeyScript(in);
}

// Does the same for a draws script, so each check is one call on a literal.
std::vector<double> Draws(const std::string& text) {
  std::istringstream in(text);
  return ParseDrawScript(in);
}

// One line per frame; blank lines hold nothing; spaces, tabs and CRLF endings separate names.
TEST(KeyScript, ReadsOneSetOfKeysPerLine) {
  // This gives four frames, because the trailing newline adds none. KeyNames prints names in a
  // fixed order rather than the order typed: "smash right" comes back as "right smash", and
  // "narrow widen up down" as "up down narrow widen".
  const auto frames = Keys("left boost\n\n  smash\tright \r\nnarrow widen up down\n");
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(KeyNames(frames[0]), "left boost");
  // A blank line is still a frame, holding the empty set 0.
  EXPECT_EQ(frames[1], 0);
  EXPECT_EQ(KeyNames(frames[2]), "right smash");
  EXPECT_EQ(KeyNames(frames[3]), "up down narrow widen");

  ScriptedKeys keys(frames);
  // Frames count from zero, so frame 2 is the third line, holding right and smash.
  keys.SetFrame(2);
  EXPECT_TRUE(keys.IsHeld(PlayKey::Smash));
  EXPECT_FALSE(keys.IsHeld(PlayKey::Left));
  keys.SetFrame(4);  // after the last line nothing is held
  EXPECT_EQ(keys.Current(), 0);
}

TEST(KeyScript, UnknownNameNamesTheFileTheLineAndTheWord) {
  struct Case {
    const char* kind;
    const char* text;
    const char* message;
  };
  for (const Case& c : {Case{"keys", "left\nLeft\n", "keys file, line 2: unknown key name 'Left'"},
                        Case{"keys", "left,right\n", "line 1: unknown key name 'left,right'"},
                        Case{"keys2", "\njump\n", "keys2 file, line 2: unknown key name 'jump'"}}) {
    try {
      std::istringstream in(c.text);
      ParseKeyScript(in, c.kind);
      // This line is reached only if the parse returned instead of throwing.
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const ScriptError& error) {
      // A substring match lets the message carry more text around the expected part.
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

// Draws are decimal numbers in [0, 1), whitespace around them ignored.
TEST(DrawScript, AcceptsNumbersInTheUnitInterval) {
  // A CRLF ending, surrounding spaces and exponent notation are all accepted.
  EXPECT_EQ(Draws("0\n0.5\r\n 0.999999 \n1e-3\n"),
            (std::vector<double>{0.0, 0.5, 0.999999, 0.001}));
  // Each of these is rejected: 1 (the bound is exclusive), a negative value, trailing text, a
  // blank line (unlike the keys script), nan, inf, a hex float, an explicit plus sign, and two
  // numbers on one line.
  for (const char* bad :
       {"1\n", "-0.5\n", "0.5x\n", "\n", "nan\n", "inf\n", "0x0.8\n", "+0.5\n", "0.5 0.6\n"}) {
    EXPECT_THROW(Draws(bad), ScriptError) << bad;
  }
}

TEST(DrawScript, RunningOutIsAnError) {
  // One scripted draw serves exactly one NextUniform call. The second call throws rather than
  // repeating or wrapping.
  ScriptedDraws draws({0.25});
  EXPECT_EQ(draws.NextUniform(), 0.25);
  EXPECT_THROW(draws.NextUniform(), ScriptError);
}

// Printed draws read back as the very same double.
TEST(TraceWriter, DrawsRoundTripExactly) {
  // The values include 1/3, the largest double below 1 and the smallest subnormal, so ExactNumber
  // must print every needed digit. The comparison is exact.
  for (double value : {0.1, 1.0 / 3, 0.9999999999999999, 5e-324, 0.5}) {
    std::istringstream in(ExactNumber(value));
    EXPECT_EQ(ParseDrawScript(in).at(0), value);
  }
}

TEST(SimOptions, DefaultsAndGameTypes) {
  const SimOptions defaults = ParseSimOptions({});
  EXPECT_EQ(defaults.scoreLimit, 150);
  EXPECT_EQ(defaults.loops, -1);
  EXPECT_EQ(defaults.hardCpu, 0);
  // Giving --loops turns the score limit off (-1), and --hard sets hardCpu to 1.
  const SimOptions loop = ParseSimOptions({"--loops", "12000", "--hard", "--progressive", "3"});
  EXPECT_EQ(loop.scoreLimit, -1);
  EXPECT_EQ(loop.loops, 12000);
  EXPECT_EQ(loop.hardCpu, 1);
  EXPECT_EQ(loop.progressiveStep, 3);
  EXPECT_EQ(ParseSimOptions({"--score-limit", "600"}).scoreLimit, 600);
  const SimOptions versus = ParseSimOptions({"--versus", "--keys2", "far.keys"});
  EXPECT_TRUE(versus.versus);
  EXPECT_EQ(versus.farKeysFile, "far.keys");
  EXPECT_FALSE(defaults.versus);
  EXPECT_EQ(defaults.opponent, 0);
  const SimOptions tour =
      ParseSimOptions({"--opponent", "halcyon", "--far-limit", "30", "--follow", "club"});
  EXPECT_EQ(tour.opponent, kOpponentCount);
  EXPECT_EQ(tour.farScoreLimit, 30);
  EXPECT_EQ(tour.followSkill, "club");
  // --link consumes two values: a replay file, then a base URL.
  const SimOptions link = ParseSimOptions({"--link", "m.kvreplay", "https://example.org/k/"});
  EXPECT_EQ(link.linkFile, "m.kvreplay");
  EXPECT_EQ(link.linkBase, "https://example.org/k/");
}

TEST(SimOptions, RejectsOutOfRangeAndUnknownArguments) {
  // These cases are out-of-range values, a missing value, an unknown flag, and conflicting
  // combinations: loops with score limit, seed with draws, keys2 without versus, opponent with
  // versus, follow with keys, and link with trace, hard or replay.
  const std::vector<std::vector<std::string>> bad = {{"--score-limit", "0"},
                                                     {"--loops", "12001"},
                                                     {"--progressive", "-1"},
                                                     {"--max-frames", "0"},
                                                     {"--seed", "x"},
                                                     {"--loops"},
                                                     {"--frobnicate"},
                                                     {"--loops", "5", "--score-limit", "5"},
                                                     {"--seed", "1", "--draws", "f"},
                                                     {"--keys2", "far.keys"},
                                                     {"--versus", "--keys2"},
                                                     {"--opponent", "nobody"},
                                                     {"--opponent", "Pebble", "--versus"},
                                                     {"--far-limit", "0"},
                                                     {"--far-limit", "601"},
                                                     {"--follow", "master"},
                                                     {"--follow", "club", "--keys", "k"},
                                                     {"--link", "m.kvreplay"},
                                                     {"--link", "m.kvreplay", "u", "--trace"},
                                                     {"--link", "m.kvreplay", "u", "--hard"},
                                                     {"--replay", "r", "--link", "m", "u"}};
  // args[0] labels which case failed.
  for (const auto& args : bad) EXPECT_THROW(ParseSimOptions(args), UsageError) << args[0];
}

}  // namespace
}  // namespace korvane::sim
