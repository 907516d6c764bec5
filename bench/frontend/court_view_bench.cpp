// A court frame drawn and presented at 1x, 2x and 3x: DrawCourt into the back buffer and the view,
// then the court view painted at that scale into an image the size of the window's backing store,
// whole (the first frame of a match) or just where the figures of two frames lie (every other).
// Run offscreen: QT_QPA_PLATFORM=offscreen build-test/bench/frontend/court_view_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include "engine/court_geometry.h"
#include "engine/court_rendering.h"
#include "frontend/window/court_view.h"
#include "frontend/window/game_pictures.h"

namespace korvane {
namespace {

// A rally in full flight: both paddles off centre, the ball half way, meters part charged.
MatchState RallyState() {
  MatchState state;
  state.options = kDefaultOptions;
  SetMeterBoxes(state);
  ResetRally(state);
  state.player.screenRect = {186, 268, 314, 332};
  state.cpu.centerX = 400;
  state.cpu.centerY = 200;
  state.cpu.screenRect = FarWallRect(state.cpu);
  state.player.smashBar.bottom = 470 - 23 * 8;
  state.cpu.smashBar.bottom = 10 + 23 * 5;
  state.player.boostEnergy = 300;
  state.cpu.boostEnergy = 420;
  state.depthFrame = DepthFrameAt(80);
  state.ball.spriteSize = 24;
  state.ball.spriteLeft = 300;
  state.ball.spriteTop = 250;
  return state;
}

void DrawAndPresent(benchmark::State& run) {
  const int scale = static_cast<int>(run.range(0));
  const GamePictures pictures = LoadGamePictures(KORVANE_ASSET_DIR);
  CourtView view(*pictures.courtBuffer, pictures.pauseBanner, nullptr);
  view.resize(640 * scale, 480 * scale);
  CourtSurfaces surfaces = pictures.Court();
  surfaces.view = &view.Surface();
  QImage backingStore(view.size(), QImage::Format_RGB32);  // as on a 24-bit X display
  const MatchState state = RallyState();
  MatchState next = state;  // the frame after: the ball, the paddles and the depth frame moved on
  next.ball.spriteLeft += 3;
  next.ball.spriteTop -= 2;
  next.player.screenRect = {190, 264, 318, 328};
  next.depthFrame = DepthFrameAt(84);
  const bool whole = run.range(1) == 0;
  const QRegion figures = view.OnView(FigureRegion(state) + FigureRegion(next));
  for (auto _ : run) {
    DrawCourt(state, surfaces);
    if (whole) {
      view.render(&backingStore);
    } else {
      view.render(&backingStore, QPoint(), figures);
    }
    benchmark::DoNotOptimize(backingStore.constBits());
  }
  run.SetLabel(std::to_string(scale) + "x, " + (whole ? "whole court" : "figures only"));
}
BENCHMARK(DrawAndPresent)
    ->ArgsProduct({{1, 2, 3}, {0, 1}})
    ->ArgNames({"scale", "figuresOnly"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvane

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
