// The game's generator: its saved state restores the very draws that follow, and it counts draws.
#include "platform/random_generator.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

TEST(UniformRandom, RestoredStateDrawsWhatFollows) {
  UniformRandom random(424242);
  for (int i = 0; i < 1000; ++i) random.NextUniform();  // past a refill of the engine's state
  auto restored = UniformRandom::Restored(random.SavedState());
  ASSERT_TRUE(restored);
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(restored->NextUniform(), random.NextUniform()) << i;
}

TEST(UniformRandom, CountsDrawsAndSkipsLikeDrawing) {
  UniformRandom drawn(7);
  UniformRandom skipped(7);
  for (int i = 0; i < 5; ++i) drawn.NextUniform();
  skipped.Skip(5);
  EXPECT_EQ(drawn.DrawCount(), 5u);
  EXPECT_EQ(skipped.DrawCount(), 5u);
  EXPECT_EQ(drawn.NextUniform(), skipped.NextUniform());
  EXPECT_EQ(drawn.DrawCount(), 6u);
}

// Anything but the standard text form of a whole state is refused.
TEST(UniformRandom, RefusesWhatIsNotAState) {
  const std::string whole = UniformRandom(1).SavedState();
  const std::string cases[] = {
      "",
      "1 2 3",                            // far too short
      whole.substr(0, whole.rfind(' ')),  // the index is missing
      whole + " 5",                       // one number too many
      "-" + whole,                        // a sign
      whole.substr(0, 3) + "x" + whole.substr(4),
      "99999999999999999999999" + whole.substr(whole.find(' ')),  // more than 64 bits
  };
  for (const std::string& text : cases) {
    EXPECT_FALSE(UniformRandom::Restored(text)) << text.substr(0, 40);
  }
  EXPECT_TRUE(UniformRandom::Restored(whole));
}

}  // namespace
}  // namespace korvane
