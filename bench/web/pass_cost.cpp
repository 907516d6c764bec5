// What one pass of a match costs with the court drawn as the page draws it (the frame steps, the
// court into pixel surfaces and the changed boxes into RGBA bytes): the same code built natively
// and as WebAssembly, to set the page's pass beside the desktop's.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/court_geometry.h"
#include "engine/match_loop.h"
#include "frontend/page/page_court.h"
#include "platform/random_generator.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace korvane {
namespace {

// Pictures of the game's sizes: a patterned court and a disc on each ball sheet.
CourtPictures BenchPictures() {
  CourtPictures pictures;
  pictures.court = {kCourtWidth, kCourtHeight, {}};
  for (int y = 0; y < kCourtHeight; ++y) {
    for (int x = 0; x < kCourtWidth; ++x) {
      pictures.court.pixels.push_back(0xFF000000u | static_cast<uint32_t>((x * 7) ^ (y * 13)));
    }
  }
  for (int n = kSmallestBallSheet; n <= kLargestBallSheet; ++n) {
    Picture& sheet = pictures.ballSheets[static_cast<size_t>(n - kSmallestBallSheet)];
    sheet = {2 * n, n, std::vector<uint32_t>(static_cast<size_t>(2 * n * n), 0xFFFFFFFFu)};
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        const int dx = 2 * x + 1 - n;
        const int dy = 2 * y + 1 - n;
        if (dx * dx + dy * dy > n * n) continue;
        sheet.pixels[static_cast<size_t>(y * 2 * n + x)] = 0xFF000000u;
        sheet.pixels[static_cast<size_t>(y * 2 * n + n + x)] = 0xFFC0C0C0u;
      }
    }
  }
  return pictures;
}

class Keys final : public KeyboardState {
 public:
  bool IsHeld(PlayKey key) const override { return (held & KeyBit(key)) != 0; }
  HeldKeys held = 0;
};

class NoEffects final : public EffectPlayer {
 public:
  void PlayEffect(std::string_view) override {}
};

class StillClock final : public TickSource {
 public:
  uint32_t TickCount() const override { return 0; }
};

// The page's side of a match: the court drawn and its changes made ready for the canvas.
class PageView final : public MatchView {
 public:
  PageView() : court(BenchPictures()) {}
  void ShowScoreLine(const std::string&) override {}
  void ShowLoopLine(const std::string&) override {}
  void DrawFrame(const MatchState& state) override {
    court.DrawFrame(state);
    court.TakeChanges();
  }
  void FlashPoint(const DepthFrame&, bool) override {}
  void ShowMatchEnd(const MatchStatistics&) override {}
  PageCourt court;
};

// The mean time of one pass over `passes` passes of score games with changing keys.
double PassNanoseconds(int passes) {
  MatchState state;
  state.options = kDefaultOptions;
  SetMeterBoxes(state);
  Keys keys;
  UniformRandom random(20261213);
  NoEffects effects;
  StillClock clock;
  PageView view;
  MatchServices services{keys, random, effects, clock, view};
  std::mt19937 keyChoice(5);
  const auto start = std::chrono::steady_clock::now();
  bool running = false;
  for (int pass = 0; pass < passes; ++pass) {
    if (!running) {
      state.scoreLimit = 150;
      state.loopsLeft = -1;
      StartMatch(state, services);
      running = true;
    }
    if (pass % 25 == 0) keys.held = static_cast<HeldKeys>(keyChoice() & 0xFF);
    if (PlayPass(state, services).matchOver) {
      EndMatch(state, services);
      running = false;
    }
  }
  const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
  return took.count() / passes;
}

}  // namespace
}  // namespace korvane

#ifdef __EMSCRIPTEN__
extern "C" EMSCRIPTEN_KEEPALIVE double korvane_pass_ns(int passes) {
  return korvane::PassNanoseconds(passes);
}
#else
// page_pass_bench [passes] [rounds]: prints the fastest and the median of the rounds' mean pass
// times (on a busy machine the fastest round is the one least disturbed).
int main(int argc, char** argv) {
  const int passes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  std::vector<double> times;
  for (int round = 0; round < rounds; ++round) times.push_back(korvane::PassNanoseconds(passes));
  std::sort(times.begin(), times.end());
  std::printf(
      "native pass with the page's court: fastest %.0f ns, median %.0f ns (%d rounds of %d "
      "passes)\n",
      times.front(), times[times.size() / 2], rounds, passes);
}
#endif
