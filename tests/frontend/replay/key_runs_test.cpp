// Run-length coding of the keys held in each frame.
#include "frontend/replay/key_runs.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

TEST(KeyRuns, EqualFramesShareARunAndReadBackInOrder) {
  const HeldKeys left = KeyBit(PlayKey::Left);
  const HeldKeys smash = KeyBit(PlayKey::Smash);
  const std::vector<HeldKeys> frames = {0, 0, left, left, left, smash, 0, left};
  std::vector<KeyRun> runs;
  for (const HeldKeys keys : frames) AppendFrameKeys(runs, keys);
  EXPECT_EQ(runs, (std::vector<KeyRun>{{0, 2}, {left, 3}, {smash, 1}, {0, 1}, {left, 1}}));

  KeyRunCursor cursor(runs);
  for (const HeldKeys keys : frames) EXPECT_EQ(cursor.Next(), keys);
  EXPECT_EQ(cursor.Next(), 0);  // after the last run nothing is held
}

}  // namespace
}  // namespace korvane
