// What the tour tells the player: its cards, its line during a level, its end and its menu.
#include "frontend/tour/tour_texts.h"

#include <gtest/gtest.h>

#include "engine/opponents.h"

namespace korvane {
namespace {

// Dereferences the opponent found for `level` without a check, so it is given only numbers on the
// ladder; the string lets expected texts be joined with +.
std::string Name(int level) {
  return std::string(OpponentNumbered(level)->name);
}

TEST(TourTexts, TheCardSaysWhoComesAndWhereTheTourStands) {
  // The run is at level 3 (its second field) with 2 lives and 150 points; the result passed in is
  // the level just won, 2, by 50 to 10.
  const TourCard card = CardOf({1, 3, 2, 150}, LevelResult(2, 50, 10));
  EXPECT_EQ(card.opponent, 3);
  EXPECT_EQ(card.title, "Level 3 of 10: " + Name(3));
  EXPECT_EQ(card.character, std::string(OpponentNumbered(3)->character));
  EXPECT_EQ(card.standing, "Lives 2   Tour score 150");
  EXPECT_EQ(card.result, "Level 2 won 50 to 10.");
  EXPECT_FALSE(card.prompt.empty());
  // The line shows the lives given as its second argument, 1, not the run's 2, while the level and
  // score come from the run.
  EXPECT_EQ(TourLine({1, 3, 2, 150}, 1), "Level 3: " + Name(3) + "   Lives 1   Tour score 150");
}

TEST(TourTexts, TheEndSaysHowAndTheScore) {
  struct Case {
    TourOutcome outcome;
    TourRun run;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {TourOutcome::Complete,
       {1, 10, 1, 2700},
       {"You beat all ten opponents: the tour is complete!", "Tour score: 2700"}},
      {TourOutcome::LivesOut,
       {1, 6, 0, 820},
       {"The last life is lost: the tour ends at level 6, against " + Name(6) + ".",
        "Tour score: 820"}},
      {TourOutcome::GaveUp, {3, 4, 2, 300}, {"The tour ends at level 4.", "Tour score: 300"}},
  };
  for (const Case& c : cases) EXPECT_EQ(TourEndLines(c.outcome, c.run), c.lines);
}

}  // namespace
}  // namespace korvane
