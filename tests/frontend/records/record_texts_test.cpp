// How the records name a match's kind, score, ending and length.
#include "frontend/records/record_texts.h"

#include <gtest/gtest.h>

#include "engine/opponents.h"

namespace korvane {
namespace {

TEST(RecordTexts, NameTheKindOfMatch) {
  const struct {
    int16_t scoreLimit, loops;
    uint8_t hardCpu;
    int16_t progressive;
    const char* text;
    VersusSide versus = VersusSide::None;
  } cases[] = {
      {150, -1, 0, 0, "Score game to 150"},
      {-1, 4000, 0, 0, "Loop game of 4000 loops"},
      {150, -1, 1, 2, "Score game to 150, hard computer, progressive 2"},
      {-1, 1, 0, 3, "Loop game of 1 loops, progressive 3"},
      // Two people: the other one is named, the hard computer (which plays no part) is not.
      {20, -1, 1, 0, "Score game to 20, against Player 2", VersusSide::Local},
      {-1, 900, 0, 1, "Loop game of 900 loops, against Player 2, progressive 1", VersusSide::Guest},
  };
  for (const auto& c : cases) {
    MatchRecord record;
    record.scoreLimit = c.scoreLimit;
    record.loops = c.loops;
    record.hardCpu = c.hardCpu;
    record.progressive = c.progressive;
    record.versus = c.versus;
    EXPECT_EQ(MatchKindText(record), c.text);
  }
}

// A match against a tour opponent names it; a level of the tour says which.
TEST(RecordTexts, NameTheTourOpponent) {
  MatchRecord record;
  record.scoreLimit = 50;
  record.hardCpu = 1;  // plays no part against an opponent
  record.opponent = 2;
  const std::string name(OpponentNumbered(2)->name);
  EXPECT_EQ(MatchKindText(record), "Score game to 50, against " + name);
  record.tour = TourMark{2, 3, 100};
  EXPECT_EQ(MatchKindText(record), "Tour level 2: " + name);
  EXPECT_EQ(BestTourText(record), "Best tour, to level 2: " + name);
  EXPECT_EQ(TourScoreText(record), "Tour score 100");
}

TEST(RecordTexts, NameTheScoreTheEndingAndTheTime) {
  MatchRecord record;
  record.playerScore = 30;
  record.computerScore = 20;
  EXPECT_EQ(ScoreText(record), "P30 C20");
  EXPECT_EQ(RecentScoreText(record), "P30 C20");
  record.personalBest = true;
  EXPECT_EQ(RecentScoreText(record), "P30 C20  (best)");
  EXPECT_EQ(EndingText(MatchEndKind::Tied), "Level");
  EXPECT_EQ(EndingText(MatchEndKind::Closed), "Closed");
  EXPECT_EQ(DurationText(125), "2min 5s");
  EXPECT_EQ(DurationText(59), "0min 59s");
}

}  // namespace
}  // namespace korvane
