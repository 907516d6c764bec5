// One DrawCourt frame (back buffer plus the copy to the view) against two plain copies of a
// 640 x 480 image, the least a frame can cost; the goal is a frame within 3 times that floor.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/court_geometry.h"
#include "engine/court_rendering.h"
#include "frontend/window/asset_names.h"
#include "platform/surface/image_surface.h"

namespace korvane {
namespace {

QString AssetPath(const QString& name) {
  return QString(KORVANE_ASSET_DIR "/") + name;
}

// A rally in full flight: both paddles off centre, the ball half way, meters part charged.
MatchState RallyState() {
  MatchState state;
  state.options = kDefaultOptions;
  SetMeterBoxes(state);
  ResetRally(state);
  state.player.centerX = 250;
  state.player.centerY = 300;
  state.player.screenRect = {186, 268, 314, 332};
  state.cpu.centerX = 400;
  state.cpu.centerY = 200;
  state.cpu.screenRect = FarWallRect(state.cpu);
  state.player.smashCharge = 8;
  state.player.smashBar.bottom = 470 - 23 * 8;
  state.cpu.smashCharge = 5;
  state.cpu.smashBar.bottom = 10 + 23 * 5;
  state.player.boostEnergy = 300;
  state.cpu.boostEnergy = 420;
  state.ball.z = 80;
  state.depthFrame = DepthFrameAt(80);
  state.ball.spriteSize = 24;
  state.ball.spriteLeft = 300;
  state.ball.spriteTop = 250;
  return state;
}

struct Court {
  ImageSurface buffer{ImageSurface::LoadPicture(AssetPath(asset::kCourt))};
  ImageSurface view{640, 480, 0};
  std::vector<std::unique_ptr<ImageSurface>> sheets;
  CourtSurfaces surfaces;

  Court() {
    surfaces.buffer = &buffer;
    surfaces.view = &view;
    for (int n = kSmallestBallSheet; n <= kLargestBallSheet; ++n) {
      sheets.push_back(std::make_unique<ImageSurface>(
          ImageSurface::LoadPicture(AssetPath(asset::BallSheet(n)))));
      surfaces.ballSheets[static_cast<size_t>(n - kSmallestBallSheet)] = sheets.back().get();
    }
  }
};

void BM_DrawCourtFrame(benchmark::State& run) {
  Court court;
  const MatchState state = RallyState();
  for (auto _ : run) {
    DrawCourt(state, court.surfaces);
    benchmark::DoNotOptimize(court.view.Image().constBits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawCourtFrame)->Unit(benchmark::kMicrosecond);

// The floor: what any frame must do at least, clear the buffer from the court and copy it out.
void BM_TwoPlainImageCopies(benchmark::State& run) {
  const QImage court = ImageSurface::LoadPicture(AssetPath(asset::kCourt));
  QImage buffer(640, 480, QImage::Format_RGB32);
  QImage view(640, 480, QImage::Format_RGB32);
  const auto bytes = static_cast<size_t>(court.sizeInBytes());
  for (auto _ : run) {
    std::memcpy(buffer.bits(), court.constBits(), bytes);
    benchmark::ClobberMemory();
    std::memcpy(view.bits(), buffer.constBits(), bytes);
    benchmark::DoNotOptimize(view.constBits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TwoPlainImageCopies)->Unit(benchmark::kMicrosecond);

// For comparison only: the same frame painted with QPainter on the same images.
void BM_QPainterFrameForComparison(benchmark::State& run) {
  const QImage court = ImageSurface::LoadPicture(AssetPath(asset::kCourt));
  const QImage sheet = ImageSurface::LoadPicture(AssetPath(asset::BallSheet(24)));
  QImage buffer(640, 480, QImage::Format_RGB32);
  QImage view(640, 480, QImage::Format_RGB32);
  const MatchState state = RallyState();
  auto box = [](const Box& b) {
    return QRect(b.left, b.top, b.right - b.left - 1, b.bottom - b.top - 1);
  };
  auto ordered = [&](const Box& b) {
    return box({std::min(b.left, b.right), std::min(b.top, b.bottom), std::max(b.left, b.right),
                std::max(b.top, b.bottom)});
  };
  for (auto _ : run) {
    QPainter painter(&buffer);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, court);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(QPen(QColor(255, 0, 0), 1));
    painter.setBrush(QBrush(QColor(128, 0, 0), Qt::DiagCrossPattern));
    painter.drawRect(box(state.cpu.screenRect));
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box(state.depthFrame.AsBox()));
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.drawImage(QPoint(state.ball.spriteLeft, state.ball.spriteTop), sheet,
                      QRect(0, 0, 24, 24));
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.drawImage(QPoint(state.ball.spriteLeft, state.ball.spriteTop), sheet,
                      QRect(24, 0, 24, 24));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(QPen(QColor(0, 255, 0), 2));
    painter.setBrush(QBrush(QColor(0, 128, 0), Qt::DiagCrossPattern));
    painter.drawRect(box(state.player.screenRect));
    painter.setBrush(QBrush(QColor(0, 192, 0), Qt::BDiagPattern));
    painter.drawRect(ordered(state.player.smashBar));
    painter.setPen(QPen(QColor(0, 128, 0), 1));
    painter.setBrush(QColor(0, state.player.boostEnergy / 2, 0));
    painter.drawEllipse(box(state.player.boostLamp));
    painter.setPen(QPen(QColor(128, 0, 0), 1));
    painter.setBrush(QColor(state.cpu.boostEnergy / 2, 0, 0));
    painter.drawEllipse(box(state.cpu.boostLamp));
    painter.setPen(QPen(QColor(255, 0, 0), 2));
    painter.setBrush(QBrush(QColor(192, 0, 0), Qt::BDiagPattern));
    painter.drawRect(ordered(state.cpu.smashBar));
    painter.end();
    QPainter show(&view);
    show.setCompositionMode(QPainter::CompositionMode_Source);
    show.drawImage(0, 0, buffer);
    show.end();
    benchmark::DoNotOptimize(view.constBits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_QPainterFrameForComparison)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvane

BENCHMARK_MAIN();
