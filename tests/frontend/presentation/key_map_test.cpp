// The game's keys: each player has one key for each key of play, and no key does two things.
#include "frontend/presentation/key_map.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace korvane {
namespace {

TEST(KeyMap, EachPlayerHasOneKeyForEachKeyOfPlay) {
  for (const int player : {1, 2}) {
    std::multiset<PlayKey> plays;
    for (const PlayKeyBinding& binding : kPlayKeys) {
      if (binding.player == player) plays.insert(binding.play);
    }
    for (int key = 0; key < 8; ++key) {
      EXPECT_EQ(plays.count(static_cast<PlayKey>(key)), 1u) << "player " << player << ", " << key;
    }
    EXPECT_EQ(plays.size(), 8u);
  }
}

// A key of play is no command's key and no other player's, and no two commands share a key.
TEST(KeyMap, NoKeyDoesTwoThings) {
  std::map<std::string, std::string> taken;
  const auto take = [&](const std::string& key, const std::string& what) {
    const auto [at, added] = taken.emplace(key, what);
    EXPECT_TRUE(added) << key << ": " << at->second << " and " << what;
  };
  for (const PlayKeyBinding& binding : kPlayKeys) {
    take(std::string(binding.key), "player " + std::to_string(binding.player));
  }
  for (const auto& [key, command] : CommandKeys()) take(key, NameOf(command));
  EXPECT_EQ(taken.at("Return"), "play");
  EXPECT_EQ(taken.at("F4"), "stop");
  EXPECT_EQ(taken.at("2"), "pace.2");
}

}  // namespace
}  // namespace korvane
