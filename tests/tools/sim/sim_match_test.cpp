// Whole headless matches: scripted points, the frame limit, and a reviewed golden trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/random_generator.h"
#include "tools/sim/draw_script.h"
#include "tests/tools/sim/trace_scripts.h"
#include "tools/sim/simulator.h"

namespace korvane::sim {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Served towards the player, who steps aside: the computer scores at frame 96 and wins to 10.
TEST(SimMatch, PlayerWhoStepsAsideLosesThePoint) {
  SimOptions options;
  options.scoreLimit = 10;
  options.trace = true;
  ScriptedKeys keys(std::vector<HeldKeys>(60, 1));  // "left" for 60 frames
  std::vector<double> draws{0.2};                     // serve towards the player
  draws.insert(draws.end(), 96, 0.5);                 // second thoughts, one a frame
  ScriptedDraws random(draws);
  std::ostringstream trace;
  const SimSummary summary = RunMatch(options, keys, random, trace);
  EXPECT_EQ(SummaryLine(summary),
            "scores P0 C10, winner Computer, frames 96, rallies 1, longest rally 96 frames");

  const auto lines = Lines(trace.str());
  ASSERT_EQ(lines.size(), 98u);
  EXPECT_EQ(lines.front(),
            "{\"event\":\"start\",\"scoreLimit\":10,\"loopsLeft\":-1,\"progressiveStep\":0,"
            "\"hardCpu\":0,\"draws\":[0.2],\"vz\":-1}");
  const std::string& last = lines[96];
  EXPECT_NE(last.find("\"frame\":96,\"keys\":\"\",\"draws\":[0.5],\"sounds\":[\"Score2\"],"
                      "\"point\":\"cpu\""),
            std::string::npos)
      << last;
  EXPECT_NE(last.find("\"ball\":{\"x\":320,\"y\":240,\"z\":96,\"vx\":0,\"vy\":0,\"vz\":-1,"),
            std::string::npos);
  EXPECT_NE(last.find("\"depthFrame\":[0,0,640,480],\"pointValue\":10,\"loopsLeft\":-1,"
                      "\"gameOver\":1}"),
            std::string::npos);
  EXPECT_NE(lines[1].find("\"keys\":\"left\""), std::string::npos);
  EXPECT_EQ(lines.back(),
            "{\"event\":\"end\",\"playerScore\":0,\"cpuScore\":10,\"winner\":\"Computer\","
            "\"frames\":96}");
}

// A versus match, served towards the player, who steps aside while the far person steps right: the
// far side scores at frame 96 and wins to 10. The match takes no draw but the serve's, the trace
// marks the match and gives the far person's keys in each frame, and the winner is "Player 2".
TEST(SimMatch, VersusMatchIsTracedWithBothPeoplesKeys) {
  SimOptions options;
  options.scoreLimit = 10;
  options.trace = true;
  options.versus = true;
  options.hardCpu = 1;  // the hard computer has no say in a versus match
  ScriptedKeys keys(std::vector<HeldKeys>(60, KeyBit(PlayKey::Left)));
  ScriptedKeys farKeys(std::vector<HeldKeys>(30, KeyBit(PlayKey::Right)));
  ScriptedDraws random({0.2});  // the serve; a draw more would end the match with an error
  MatchExtras extras;
  extras.farKeys = &farKeys;
  std::ostringstream trace;
  const SimSummary summary = RunMatch(options, keys, random, trace, extras);
  EXPECT_EQ(SummaryLine(summary),
            "scores P0 C10, winner Player 2, frames 96, rallies 1, longest rally 96 frames");

  const auto lines = Lines(trace.str());
  ASSERT_EQ(lines.size(), 98u);
  EXPECT_EQ(lines.front(),
            "{\"event\":\"start\",\"scoreLimit\":10,\"loopsLeft\":-1,\"progressiveStep\":0,"
            "\"hardCpu\":1,\"versus\":1,\"draws\":[0.2],\"vz\":-1}");
  EXPECT_NE(lines[1].find("{\"frame\":1,\"keys\":\"left\",\"keys2\":\"right\",\"draws\":[],"),
            std::string::npos)
      << lines[1];
  EXPECT_NE(lines[30].find("\"cpu\":{\"centerX\":440,"), std::string::npos) << lines[30];
  EXPECT_NE(lines[96].find("\"frame\":96,\"keys\":\"\",\"keys2\":\"\",\"draws\":[],"
                           "\"sounds\":[\"Score2\"],\"point\":\"cpu\""),
            std::string::npos)
      << lines[96];
  EXPECT_EQ(lines.back(),
            "{\"event\":\"end\",\"playerScore\":0,\"cpuScore\":10,\"winner\":\"Player 2\","
            "\"frames\":96}");
}

// --max-frames ends the match after that many frames, as Stop would.
TEST(SimMatch, MaxFramesStopsTheMatch) {
  SimOptions options;
  options.maxFrames = 3;
  ScriptedKeys keys({});
  UniformRandom random(11);
  std::ostringstream unused;
  const SimSummary summary = RunMatch(options, keys, random, unused);
  EXPECT_EQ(summary.frames, 3);
  EXPECT_EQ(summary.winner, "-");
  EXPECT_TRUE(unused.str().empty());
}

// The reviewed golden match (data/README.md): the same keys and draws give the same trace, byte for
// byte, so a change to any rule of the match shows here.
TEST(SimMatch, GoldenMatchGivesItsReviewedTrace) {
  const std::string data = KORVANE_SIM_TEST_DATA;
  std::ifstream keysFile(data + "/whole_match.keys");
  std::ifstream drawsFile(data + "/whole_match.draws");
  ASSERT_TRUE(keysFile && drawsFile);
  const std::vector<double> drawList = ParseDrawScript(drawsFile);
  ScriptedKeys keys(ParseKeyScript(keysFile));
  ScriptedDraws draws(drawList);
  SimOptions options;
  options.hardCpu = 1;
  options.progressiveStep = 3;
  options.scoreLimit = -1;
  options.loops = 400;
  options.trace = true;
  std::ostringstream trace;
  RunMatch(options, keys, draws, trace);

  const std::string golden = ReadWhole(data + "/whole_match.trace.jsonl");
  ASSERT_EQ(Lines(golden).size(), 402u);
  const auto got = Lines(trace.str());
  const auto want = Lines(golden);
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) ASSERT_EQ(got[i], want[i]) << "line " << i + 1;
  // The draws the trace prints are the draws file itself: a trace's draws replay it.
  EXPECT_EQ(DrawsOfTrace(golden), drawList);
}

}  // namespace
}  // namespace korvane::sim
