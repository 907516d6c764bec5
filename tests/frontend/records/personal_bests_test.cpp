// Personal bests: the widest won margin in a score game, the most points in a loop game, each for
// its own kind of match; stopped matches never count.
#include "frontend/records/personal_bests.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

// Builds a score-game record. The defaults of 1000 frames, the normal computer and no progressive
// scoring let each case change only the fields its rule is about.
MatchRecord Score(int16_t limit, int16_t player, int16_t cpu, MatchEndKind end,
                  int64_t frames = 1000, uint8_t hard = 0, int16_t progressive = 0) {
  MatchRecord record;
  record.scoreLimit = limit;
  record.playerScore = player;
  record.computerScore = cpu;
  record.end = end;
  record.frames = frames;
  record.hardCpu = hard;
  record.progressive = progressive;
  return record;
}

// Builds a loop game by way of Score with a limit of -1. The loop count is also passed as the
// frame count, so a loop record's frames equal its loops.
MatchRecord Loop(int16_t loops, int16_t player, int16_t cpu, MatchEndKind end, uint8_t hard = 0) {
  MatchRecord record = Score(-1, player, cpu, end, loops, hard);
  record.loops = loops;
  return record;
}

// Marks the record as the host side of a match against a second person, so the rules about such
// matches can be checked.
MatchRecord Versus(MatchRecord record) {
  record.versus = VersusSide::Host;
  return record;
}

// Sets opponent 2, making this a match against a tour opponent rather than the plain computer.
MatchRecord Opponent(MatchRecord record) {
  record.opponent = 2;
  return record;
}

using E = MatchEndKind;

// Each case asks whether challenger takes the best from holder. On a full tie the holder stays, so
// beats is false.
TEST(PersonalBests, WhatBeatsWhat) {
  struct Case {
    const char* rule;
    MatchRecord challenger;
    MatchRecord holder;
    bool beats;
  };
  // Score games compare the won margin first, then fewer frames. Loop games compare points first,
  // then margin, so 30-10 (margin 20) beats 30-20 (margin 10).
  const Case cases[] = {
      {"a wider won margin", Score(50, 50, 10, E::Won), Score(50, 50, 20, E::Won), true},
      {"a narrower won margin", Score(50, 50, 30, E::Won), Score(50, 50, 20, E::Won), false},
      {"the same margin in fewer frames", Score(50, 50, 20, E::Won, 900),
       Score(50, 50, 20, E::Won, 1000), true},
      {"the same margin in as many frames keeps the first", Score(50, 50, 20, E::Won),
       Score(50, 50, 20, E::Won), false},
      {"a lost score game never", Score(50, 40, 50, E::Lost), Score(50, 50, 40, E::Won), false},
      {"a stopped match never, whatever its score", Score(50, 40, 0, E::Stopped),
       Score(50, 50, 40, E::Won), false},
      {"a closed match never", Loop(500, 90, 0, E::Closed), Loop(500, 10, 0, E::Lost), false},
      {"more points in a loop game, even lost", Loop(500, 30, 60, E::Lost),
       Loop(500, 20, 0, E::Won), true},
      {"equal points: the wider margin", Loop(500, 30, 10, E::Won), Loop(500, 30, 20, E::Won),
       true},
      {"equal points and margin keep the first", Loop(500, 30, 10, E::Won),
       Loop(500, 30, 10, E::Won), false},
      {"a tied loop game counts", Loop(500, 10, 10, E::Tied), Loop(500, 0, 0, E::Tied), true},
      {"a match against a second person never", Versus(Score(50, 50, 0, E::Won)),
       Score(50, 50, 40, E::Won), false},
      {"nor a loop game against one", Versus(Loop(500, 90, 0, E::Won)), Loop(500, 10, 0, E::Won),
       false},
      {"and it holds no best", Score(50, 50, 40, E::Won), Versus(Score(50, 50, 0, E::Won)), true},
      {"a match against a tour opponent never: the tour has bests of its own",
       Opponent(Score(50, 50, 0, E::Won)), Score(50, 50, 40, E::Won), false},
  };
  // The rule text is streamed into the expectation so that a failure names its case.
  for (const Case& c : cases) {
    EXPECT_EQ(BeatsForBest(c.challenger, c.holder), c.beats) << c.rule;
  }
}

// Limit, loop count, the computer's strength and progressive scoring each make their own kind.
TEST(PersonalBests, EachKindHasItsOwnBest) {
  // Six kinds appear: limit 50 plain, limit 50 hard, limit 50 progressive 2, limit 60, 500 loops
  // and 600 loops. The fifth record and the stopped one share the first's kind.
  const std::vector<MatchRecord> history = {
      Score(50, 50, 10, E::Won),
      Score(50, 50, 0, E::Won, 1000, 1),     // hard computer
      Score(50, 52, 0, E::Won, 1000, 0, 2),  // progressive
      Score(60, 60, 30, E::Won),
      Score(50, 50, 5, E::Won),  // beats the first
      Loop(500, 40, 0, E::Won),
      Loop(600, 10, 0, E::Won),
      Score(50, 20, 0, E::Stopped),
  };
  const auto bests = PersonalBests(history);
  // The stopped match adds no entry, and the fifth record replaces the first within its kind,
  // which leaves six bests.
  ASSERT_EQ(bests.size(), 6u);
  // The fifth record's margin of 45 beats the first's 40, so the best for that kind lets in 5.
  EXPECT_EQ(bests.at(KindOf(history[0])).computerScore, 5);
  EXPECT_EQ(bests.at(KindOf(history[1])).hardCpu, 1);
  EXPECT_EQ(bests.at(KindOf(history[5])).playerScore, 40);

  // The new record is checked against the best of its own kind in the history. Margin 46 beats 45,
  // while margin 44 does not.
  EXPECT_TRUE(SetsPersonalBest(Score(50, 50, 4, E::Won), history));
  EXPECT_FALSE(SetsPersonalBest(Score(50, 50, 6, E::Won), history));
  // Limit 70 has no best yet, so a won match sets one even at a margin of 1. A lost match at 70
  // sets none.
  EXPECT_TRUE(SetsPersonalBest(Score(70, 70, 69, E::Won), history));  // first of its kind
  EXPECT_FALSE(SetsPersonalBest(Score(70, 60, 70, E::Lost), history));
  // 41 points beat the 500-loop best of 40, even though this match was lost by a wide margin.
  EXPECT_TRUE(SetsPersonalBest(Loop(500, 41, 100, E::Lost), history));
}

}  // namespace
}  // namespace korvane
