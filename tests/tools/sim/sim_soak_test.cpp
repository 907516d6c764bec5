// Soak: a thousand headless matches with random keys and options, and the engine's invariants
// checked on every frame of many more.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "engine/court_geometry.h"
#include "engine/headless_view.h"
#include "engine/match_loop.h"
#include "platform/random_generator.h"
#include "tests/engine/service_fakes.h"
#include "tools/sim/simulator.h"

namespace korvane::sim {
namespace {

// Random held keys that change every few frames, like a restless player.
std::vector<HeldKeys> RandomKeyScript(std::mt19937& rng, size_t frames) {
  std::vector<HeldKeys> script;
  std::uniform_int_distribution<int> keys(0, 255);
  std::uniform_int_distribution<int> hold(1, 40);
  while (script.size() < frames) {
    // Two statements, so the draws come in the same order whatever the compiler.
    const int length = hold(rng);
    const auto held = static_cast<HeldKeys>(keys(rng));
    script.insert(script.end(), static_cast<size_t>(length), held);
  }
  return script;
}

SimOptions RandomOptions(std::mt19937& rng) {
  SimOptions options;
  options.hardCpu = static_cast<uint8_t>(rng() % 2);
  options.progressiveStep = static_cast<int16_t>(rng() % 4);
  if (rng() % 2) {
    options.scoreLimit = static_cast<int16_t>(1 + rng() % 600);
  } else {
    options.scoreLimit = -1;
    options.loops = static_cast<int16_t>(1 + rng() % 12000);
  }
  options.maxFrames = 20000;
  return options;
}

TEST(SimSoak, ThousandMatchesWithRandomKeys) {
  std::mt19937 rng(424242);
  for (int match = 0; match < 1000; ++match) {
    const SimOptions options = RandomOptions(rng);
    ScriptedKeys keys(RandomKeyScript(rng, 20000));
    UniformRandom random(rng());
    std::ostringstream unused;
    const SimSummary s = RunMatch(options, keys, random, unused);
    ASSERT_GE(s.frames, 1);
    ASSERT_LE(s.frames, options.maxFrames);
    if (options.loops > 0) {
      ASSERT_LE(s.frames, options.loops);
    }
    const char* winner = s.playerScore > s.cpuScore   ? "Player"
                         : s.playerScore < s.cpuScore ? "Computer"
                                                      : "-";
    ASSERT_EQ(s.winner, winner) << "match " << match;
    ASSERT_GE(s.playerScore, 0);
    ASSERT_GE(s.cpuScore, 0);
  }
}

class RandomKeys final : public KeyboardState {
 public:
  explicit RandomKeys(std::mt19937& rng) : rng_(rng) {}
  void NextFrame() {
    if (rng_() % 8 == 0) held_ = static_cast<uint8_t>(rng_());
  }
  bool IsHeld(PlayKey key) const override { return (held_ >> static_cast<int>(key)) & 1; }

 private:
  std::mt19937& rng_;
  uint8_t held_ = 0;
};

class Silence final : public EffectPlayer {
 public:
  void PlayEffect(std::string_view) override {}
};

void ExpectPaddleInvariants(const Paddle& p) {
  ASSERT_EQ(p.width + p.height, 192);
  ASSERT_EQ(p.width % 4, 0);
  ASSERT_GE(p.width, 64);
  ASSERT_LE(p.width, 160);
  ASSERT_GE(p.centerX - p.width / 2, 0);
  ASSERT_LE(p.centerX + p.width / 2, 640);
  ASSERT_GE(p.centerY - p.height / 2, 0);
  ASSERT_LE(p.centerY + p.height / 2, 480);
  ASSERT_GE(p.boostEnergy, 0);
  ASSERT_LE(p.boostEnergy, 510);
  ASSERT_GE(p.smashCharge, -42);
  ASSERT_LE(p.smashCharge, 20);
  ASSERT_LE(p.keySmash, 1);
  ASSERT_EQ(p.scored, 0);  // cleared by the next rally in the same pass
}

// Between passes: paddles keep their shape and stay in the court, charges and energies keep their
// ranges, the ball never stops in depth and its sprite is never larger than 32.
TEST(EngineSoak, InvariantsHoldOnEveryFrame) {
  std::mt19937 rng(777);
  for (int match = 0; match < 200; ++match) {
    MatchState state;
    state.options = kDefaultOptions;
    state.options.hardCpu = static_cast<uint8_t>(match % 2);
    state.progressiveStep = static_cast<int16_t>(match % 4);
    state.scoreLimit = 600;
    state.loopsLeft = -1;
    SetMeterBoxes(state);
    RandomKeys keys(rng);
    UniformRandom random(rng());
    Silence effects;
    testing::FakeClock clock;
    HeadlessView view;
    MatchServices services{keys, random, effects, clock, view};
    StartMatch(state, services);
    for (int frame = 0; frame < 5000; ++frame) {
      keys.NextFrame();
      const bool over = PlayPass(state, services).matchOver;
      ASSERT_NO_FATAL_FAILURE(ExpectPaddleInvariants(state.player));
      ASSERT_NO_FATAL_FAILURE(ExpectPaddleInvariants(state.cpu));
      ASSERT_NE(state.ball.vz, 0);
      ASSERT_LE(state.ball.spriteSize, 32);
      ASSERT_GE(state.pointValue, 10);
      if (over) break;
    }
  }
}

}  // namespace
}  // namespace korvane::sim
