// The game's generator: its saved state restores the very draws that follow, and it counts draws.
#include "platform/random_generator.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/mersenne_state.h"

namespace korvane {
namespace {

TEST(UniformRandom, RestoredStateDrawsWhatFollows) {
  UniformRandom random(424242);
  for (int i = 0; i < 1000; ++i) random.NextUniform();  // past a refill of the engine's state
  auto restored = UniformRandom::Restored(random.SavedState());
  ASSERT_TRUE(restored);
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(restored->NextUniform(), random.NextUniform()) << i;
}

// The state as LLVM's library would write it (the last values made, the position past them) draws
// what the engine draws next, wherever in its buffer the engine stands.
TEST(UniformRandom, LastValuesMadeFormTheSameState) {
  for (const int drawn : {0, 1, 2, 155, 156, 157, 311, 312, 313, 1000}) {
    UniformRandom random(8675309);
    for (int i = 0; i < drawn; ++i) random.NextUniform();
    std::istringstream in(random.SavedState());
    MersenneWords buffer{};
    for (uint64_t& word : buffer) in >> word;
    int position = -1;
    in >> position;
    ASSERT_FALSE(in.fail()) << drawn;
    std::ostringstream last;
    for (const uint64_t word : LastMadeWords(buffer, position)) last << word << ' ';
    last << kMersenneWords;
    auto restored = UniformRandom::Restored(last.str());
    ASSERT_TRUE(restored) << drawn;
    for (int i = 0; i < 700; ++i) ASSERT_EQ(restored->NextUniform(), random.NextUniform()) << drawn;
  }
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

// A generator made from its seed and moved on over the values drawn draws what the one drawn
// from draws next, wherever in its buffer that one stands; only a restored one has no seed.
TEST(UniformRandom, SeededAfterDrawsDrawsWhatFollows) {
  for (const uint64_t drawn : {0u, 1u, 311u, 312u, 313u, 5000u}) {
    UniformRandom random(2718281828459045235u);
    for (uint64_t i = 0; i < drawn; ++i) random.NextUniform();
    UniformRandom seeded = UniformRandom::Seeded(2718281828459045235u, drawn);
    EXPECT_EQ(seeded.Seed(), random.Seed());
    EXPECT_EQ(seeded.DrawCount(), drawn);
    for (int i = 0; i < 700; ++i) ASSERT_EQ(seeded.NextUniform(), random.NextUniform()) << drawn;
  }
  EXPECT_EQ(UniformRandom(77).Seed(), std::optional<uint64_t>(77));
  EXPECT_FALSE(UniformRandom::Restored(UniformRandom(77).SavedState())->Seed());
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
