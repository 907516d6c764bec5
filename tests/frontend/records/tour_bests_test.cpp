// The tour's records: the best tour by its score, the furthest level, and each opponent's best
// level; a level given up, or without a point for the player, counts for its tour's score only.
#include "frontend/records/tour_bests.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

using E = MatchEndKind;

MatchRecord Level(int16_t level, int16_t player, int16_t opponent, E end, int32_t tourScore,
                  int64_t frames = 1000) {
  MatchRecord record;
  record.scoreLimit = 50;
  record.opponent = static_cast<uint8_t>(level);
  record.tour = TourMark{level, 1, tourScore};
  record.playerScore = player;
  record.computerScore = opponent;
  record.end = end;
  record.frames = frames;
  return record;
}

TEST(TourBests, WhatBeatsWhatAgainstOneOpponent) {
  struct Case {
    const char* rule;
    MatchRecord challenger;
    MatchRecord holder;
    bool beats;
  };
  const Case cases[] = {
      {"a won level beats a lost one", Level(3, 50, 40, E::Won, 0), Level(3, 40, 50, E::Lost, 0),
       true},
      {"fewer points let in", Level(3, 50, 10, E::Won, 0), Level(3, 50, 20, E::Won, 0), true},
      {"then fewer frames", Level(3, 50, 10, E::Won, 0, 900), Level(3, 50, 10, E::Won, 0), true},
      {"equal keeps the first", Level(3, 50, 10, E::Won, 0), Level(3, 50, 10, E::Won, 0), false},
      {"lost with more points", Level(3, 30, 50, E::Lost, 0), Level(3, 20, 40, E::Lost, 0), true},
      {"lost never beats won", Level(3, 40, 0, E::Lost, 0), Level(3, 50, 40, E::Won, 0), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BeatsOpponentBest(c.challenger, c.holder), c.beats) << c.rule;
}

TEST(TourBests, TheBestTourTheFurthestLevelAndEachOpponentsBest) {
  MatchRecord computer;  // a match against the computer is no level of the tour
  computer.scoreLimit = 50;
  computer.playerScore = 50;
  computer.end = E::Won;
  const std::vector<MatchRecord> history = {
      Level(1, 50, 30, E::Won, 50),   Level(2, 50, 0, E::Won, 150),
      Level(3, 10, 50, E::Lost, 180), computer,
      Level(1, 50, 0, E::Won, 50),    Level(2, 20, 20, E::Stopped, 90),
      Level(4, 0, 0, E::Stopped, 0),
  };
  const TourBests bests = TourBestsOf(history);
  ASSERT_TRUE(bests.bestTour);
  EXPECT_EQ(bests.bestTour->tour->score, 180);
  EXPECT_EQ(bests.bestTour->tour->level, 3);
  EXPECT_EQ(bests.furthestLevel, 4);
  ASSERT_EQ(bests.byOpponent.size(), 3u);  // the stopped level 4 holds no best
  EXPECT_EQ(bests.byOpponent.at(1).computerScore, 0);
  EXPECT_EQ(bests.byOpponent.at(2).end, E::Won);

  EXPECT_TRUE(SetsTourBest(Level(5, 10, 40, E::Lost, 190), history));  // the best tour's score
  EXPECT_TRUE(SetsTourBest(Level(4, 0, 50, E::Lost, 180), history));   // as high, and further
  EXPECT_FALSE(SetsTourBest(Level(3, 0, 50, E::Lost, 180), history));  // as high, not further
  EXPECT_FALSE(SetsTourBest(Level(2, 50, 10, E::Won, 100), history));
  EXPECT_TRUE(SetsTourBest(Level(3, 20, 50, E::Lost, 100), history));  // a better level 3
  EXPECT_TRUE(SetsTourBest(Level(7, 10, 50, E::Lost, 100), history));  // the first against 7
  EXPECT_FALSE(SetsTourBest(Level(7, 0, 0, E::Stopped, 100), history));
  EXPECT_FALSE(SetsTourBest(computer, history));
  EXPECT_TRUE(TourBestsOf({}).Empty());
  EXPECT_TRUE(SetsTourBest(Level(1, 10, 50, E::Lost, 0), {}));  // the first level ever played
  EXPECT_FALSE(SetsTourBest(Level(1, 0, 50, E::Lost, 0), {}));  // without a point: no best
}

// A tour's last level, lost without a point, leaves the tour's score as the level before left it:
// the best tour is then the one that went further, and says so.
TEST(TourBests, AtOneScoreTheTourThatWentFurther) {
  const std::vector<MatchRecord> history = {
      Level(1, 50, 20, E::Won, 50),  Level(2, 50, 20, E::Won, 150),
      Level(3, 0, 50, E::Lost, 150), Level(1, 50, 0, E::Won, 50),
      Level(2, 50, 0, E::Won, 150),  Level(3, 10, 50, E::Stopped, 150),
  };
  const TourBests bests = TourBestsOf(history);
  ASSERT_TRUE(bests.bestTour);
  EXPECT_EQ(bests.bestTour->tour->level, 3);
  EXPECT_EQ(bests.bestTour->end, E::Lost);  // the first tour to reach level 3 at 150
}

}  // namespace
}  // namespace korvane
