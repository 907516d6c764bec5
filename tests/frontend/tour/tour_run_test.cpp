// A tour's levels and lives: the match each level plays, the lives its points cost, the score it
// adds, and how each kind of end moves the tour on or ends it.
#include "frontend/tour/tour_run.h"

#include <gtest/gtest.h>

#include "engine/opponents.h"

namespace korvane {
namespace {

// A level is a score game to 5 points against its opponent, who may score 2 points free and one
// more for each life left: the point past those takes the last life and ends the match.
TEST(TourRules, EachLevelsMatchFollowsTheLivesLeft) {
  struct Case {
    int level;
    int lives;
    TourLevelRules rules;
  };
  const Case cases[] = {
      {1, 3, {1, 50, 50}},
      {4, 2, {4, 50, 40}},
      {10, 1, {10, 50, 30}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LevelRules(c.level, c.lives), c.rules) << c.level << " " << c.lives;
  }
  // With all lives the opponent's limit is never above the player's: the level is never lost
  // before the lives are gone.
  EXPECT_LE(kTourAllowedPoints + kTourLives, kTourLevelPoints);
}

TEST(TourRules, LivesCostAndScore) {
  struct Case {
    int16_t opponentScore;
    int lost;
  };
  for (const Case c : {Case{0, 0}, Case{20, 0}, Case{30, 1}, Case{50, 3}}) {
    EXPECT_EQ(LivesLost(c.opponentScore), c.lost) << c.opponentScore;
  }
  EXPECT_EQ(LevelScore(3, 50), 150);
  EXPECT_EQ(LevelScore(10, 0), 0);
}

// A won level moves on with the lives it left; the last life, a lost level and the last level won
// end the tour; a stopped or closed level ends it as given up, its points counted.
TEST(TourRun, EachEndOfALevelMovesTheTourOnOrEndsIt) {
  struct Case {
    const char* name;
    TourRun before;
    MatchEndKind how;
    int16_t player;
    int16_t opponent;
    TourOutcome outcome;
    TourRun after;
  };
  const Case cases[] = {
      {"won clean", {1, 1, 3, 0}, MatchEndKind::Won, 50, 20, TourOutcome::NextLevel, {1, 2, 3, 50}},
      {"won dearly",
       {1, 3, 3, 90},
       MatchEndKind::Won,
       50,
       40,
       TourOutcome::NextLevel,
       {1, 4, 1, 240}},
      {"last life",
       {2, 5, 1, 300},
       MatchEndKind::Lost,
       20,
       30,
       TourOutcome::LivesOut,
       {2, 5, 0, 400}},
      {"last level",
       {9, 10, 2, 500},
       MatchEndKind::Won,
       50,
       0,
       TourOutcome::Complete,
       {9, 10, 2, 1000}},
      {"stopped", {1, 2, 3, 50}, MatchEndKind::Stopped, 20, 30, TourOutcome::GaveUp, {1, 2, 2, 90}},
      {"closed", {1, 2, 3, 50}, MatchEndKind::Closed, 0, 0, TourOutcome::GaveUp, {1, 2, 3, 50}},
  };
  for (const Case& c : cases) {
    TourRun run = c.before;
    EXPECT_EQ(FinishLevel(run, c.how, c.player, c.opponent), c.outcome) << c.name;
    EXPECT_EQ(run, c.after) << c.name;
  }
}

// A tour starts at the level chosen, within the ladder, with all its lives.
TEST(TourRun, StartsWithAllLivesWithinTheLadder) {
  EXPECT_EQ(StartTour(4), (TourRun{4, 4, kTourLives, 0}));
  EXPECT_EQ(StartTour(0).level, 1);
  EXPECT_EQ(StartTour(kOpponentCount + 3).level, kOpponentCount);
  const TourRun run = StartTour(2);
  EXPECT_EQ(LivesDuring(run, 20), 3);
  EXPECT_EQ(LivesDuring(run, 30), 2);
  EXPECT_EQ(LivesDuring(run, 90), 0);
  EXPECT_EQ(CurrentRules(run), LevelRules(2, kTourLives));
}

}  // namespace
}  // namespace korvane
