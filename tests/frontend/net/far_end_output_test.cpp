// The guest sees and hears the match from the far end: its own paddle near, its points green and
// its own point sound, its score first and the host as "Player 2".
#include "frontend/net/far_end_output.h"

#include <gtest/gtest.h>

#include "engine/court_geometry.h"
#include "engine/far_end_view.h"
#include "engine/headless_view.h"
#include "tests/frontend/net/net_pair.h"

namespace korvane {
namespace {

TEST(FarEndOutput, TurnsTheScoreLine) {
  const struct {
    const char* court;
    const char* guest;
  } cases[] = {
      {"Scores: P30, C20", "Scores: P20, C30"},     {"Scores: P0, C0", "Scores: P0, C0"},
      {"Scores: P32767, C5", "Scores: P5, C32767"}, {"Loops left: 5", "Loops left: 5"},
      {"Scores: P1, Cx", "Scores: P1, Cx"},         {"Scores: P, C2", "Scores: P, C2"},
  };
  for (const auto& line : cases) EXPECT_EQ(TurnedScoreLine(line.court), line.guest) << line.court;
}

TEST(FarEndOutput, TurnsTheStatistics) {
  const struct {
    const char* winner;
    const char* guestsWinner;
  } cases[] = {{"Player", "Player 2"}, {"Player 2", "Player"}, {"-", "-"}};
  for (const auto& end : cases) {
    const MatchStatistics turned =
        TurnedStatistics({"Score: 30", "Score: 20", end.winner, "1min 2s"});
    EXPECT_EQ(turned.playerScore, "Score: 20");
    EXPECT_EQ(turned.cpuScore, "Score: 30");
    EXPECT_EQ(turned.winner, end.guestsWinner);
    EXPECT_EQ(turned.timeSpent, "1min 2s");
  }
}

TEST(FarEndOutput, ShowsTheCourtFromTheFarEnd) {
  testing::NetView seen(NetSide::Host, -1);
  FarEndView view(seen);
  MatchState state;
  SetMeterBoxes(state);
  ResetRally(state);
  state.cpu.keyLeft = 1;  // the guest's Right, in court terms
  view.DrawFrame(state);
  ASSERT_EQ(seen.drawn.size(), 1u);
  // The guest's own paddle is drawn near, with its own Right held.
  EXPECT_EQ(seen.drawn[0].ownKeys, KeyBit(PlayKey::Right));

  const DepthFrame farWall = DepthFrameAt(192);
  view.FlashPoint(farWall, true);  // the host won: the ball passed the guest, at the far wall
  ASSERT_EQ(seen.flashes.size(), 1u);
  EXPECT_FALSE(seen.flashes[0].playerWon);
  EXPECT_EQ(seen.flashes[0].depthFrame, DepthFrameAt(0).AsBox());
}

TEST(FarEndOutput, TurnsThePointSounds) {
  testing::LoggedEffects heard;
  FarEndEffects effects(heard);
  for (const char* name : {"Score1", "Score2", "Ballhit2", "Miss"}) effects.PlayEffect(name);
  effects.CutEffect();
  EXPECT_EQ(heard.log, (std::vector<std::string>{"Score2", "Score1", "Ballhit2", "Miss", "cut"}));
}

}  // namespace
}  // namespace korvane
