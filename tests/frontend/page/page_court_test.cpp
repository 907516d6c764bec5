// The page's court: frames drawn with the game's pictures on the page's pixel surfaces are the
// desktop surface's frames pixel for pixel, and the canvas is given every pixel that changed.
#include "frontend/page/page_court.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/court_geometry.h"
#include "engine/headless_view.h"
#include "engine/match_loop.h"
#include "engine/point_flash.h"
#include "platform/surface/image_surface.h"
#include "tests/engine/service_fakes.h"

namespace korvane {
namespace {

Picture PictureOf(const QImage& image) {
  Picture picture{image.width(), image.height(), {}};
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
    picture.pixels.insert(picture.pixels.end(), row, row + image.width());
  }
  return picture;
}

QImage Load(const std::string& name) {
  return ImageSurface::LoadPicture(
      QString::fromStdString(std::string(KORVANE_ASSET_DIR) + "/" + name));
}

// The desktop's surfaces for the same pictures.
struct DesktopCourt {
  std::unique_ptr<ImageSurface> buffer = std::make_unique<ImageSurface>(Load("Court.gif"));
  ImageSurface view{kCourtWidth, kCourtHeight, 0};
  std::vector<std::unique_ptr<ImageSurface>> sheets;
  CourtSurfaces surfaces;

  DesktopCourt() {
    view.SetPen(0, 1);
    surfaces.buffer = buffer.get();
    surfaces.view = &view;
    for (int n = kSmallestBallSheet; n <= kLargestBallSheet; ++n) {
      sheets.push_back(std::make_unique<ImageSurface>(Load("Ball" + std::to_string(n) + ".gif")));
      surfaces.ballSheets[static_cast<size_t>(n - kSmallestBallSheet)] = sheets.back().get();
    }
  }
};

CourtPictures GamePictures() {
  CourtPictures pictures;
  pictures.court = PictureOf(Load("Court.gif"));
  for (int n = kSmallestBallSheet; n <= kLargestBallSheet; ++n) {
    pictures.ballSheets[static_cast<size_t>(n - kSmallestBallSheet)] =
        PictureOf(Load("Ball" + std::to_string(n) + ".gif"));
  }
  return pictures;
}

// The RGBA bytes of a desktop image, as a canvas would hold them.
std::vector<uint8_t> RgbaOf(const QImage& image) {
  std::vector<uint8_t> rgba;
  rgba.reserve(static_cast<size_t>(image.width()) * image.height() * 4);
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      rgba.insert(rgba.end(),
                  {static_cast<uint8_t>(qRed(row[x])), static_cast<uint8_t>(qGreen(row[x])),
                   static_cast<uint8_t>(qBlue(row[x])), 0xFF});
    }
  }
  return rgba;
}

// A match played with random keys: frames with every ball size, meters, lamps and points.
struct PlayedMatch {
  MatchState state;
  testing::HeldKeys keys;
  testing::RecordingEffects effects;
  testing::FakeClock clock;
  HeadlessView view;
  struct Draws : RandomSource {
    std::mt19937_64 engine{2026};
    double NextUniform() override { return std::uniform_real_distribution<double>(0, 1)(engine); }
  } random;
  MatchServices services{keys, random, effects, clock, view};
  std::mt19937 keyChoice{7};

  PlayedMatch() {
    state.options = kDefaultOptions;
    state.scoreLimit = -1;
    state.loopsLeft = -1;
    SetMeterBoxes(state);
    StartMatch(state, services);
  }

  void Pass() {
    keys.held.clear();
    for (int key = 0; key < 8; ++key) {
      if (keyChoice() % 3 == 0) keys.held.insert(static_cast<PlayKey>(key));
    }
    PlayPass(state, services);
  }
};

// Whether the canvas's RGBA bytes show the desktop's image.
bool SameAsDesktop(const std::vector<uint8_t>& canvas, const QImage& image) {
  const uint8_t* at = canvas.data();
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x, at += 4) {
      if (at[0] != qRed(row[x]) || at[1] != qGreen(row[x]) || at[2] != qBlue(row[x])) return false;
    }
  }
  return true;
}

TEST(PageCourt, DrawsTheDesktopsFramesAndHandsOverEveryChange) {
  PageCourt court(GamePictures());
  DesktopCourt desktop;
  PlayedMatch match;
  std::vector<uint8_t> canvas(court.Rgba().size());
  for (int frame = 0; frame < 300; ++frame) {
    match.Pass();
    match.state.options.assistantsOn = frame % 100 < 50 ? 1 : 0;
    DrawCourt(match.state, desktop.surfaces);
    court.DrawFrame(match.state);
    // Now and then a stage of the point flash over the frame, as after a point.
    if (frame % 23 == 22) {
      const int stage = frame / 23 % kPointFlashStages;
      const bool playerWon = frame / 23 % 2 == 0;
      DrawPointFlashStage(desktop.view, match.state.depthFrame, stage, playerWon);
      court.DrawFlashStage(match.state.depthFrame, stage, playerWon);
    }
    // The canvas keeps what it was given: only the changed boxes are copied to it.
    for (const Box& box : court.TakeChanges()) {
      for (int y = std::max(0, box.top); y < std::min(kCourtHeight, box.bottom); ++y) {
        const size_t from = (static_cast<size_t>(y) * kCourtWidth + std::max(0, box.left)) * 4;
        const size_t to =
            (static_cast<size_t>(y) * kCourtWidth + std::min(kCourtWidth, box.right)) * 4;
        if (to > from) std::memcpy(&canvas[from], &court.Rgba()[from], to - from);
      }
    }
    ASSERT_TRUE(SameAsDesktop(canvas, desktop.view.Image())) << "frame " << frame;
  }
}

TEST(PageCourt, StartsAndPausesWithTheBareCourtPicture) {
  PageCourt court(GamePictures());
  const std::vector<uint8_t> picture =
      RgbaOf(Load("Court.gif").convertToFormat(QImage::Format_RGB32));
  court.TakeChanges();
  EXPECT_EQ(std::vector<uint8_t>(court.Rgba().begin(), court.Rgba().end()), picture);
  PlayedMatch match;
  for (int frame = 0; frame < 50; ++frame) match.Pass();
  court.DrawFrame(match.state);
  court.ShowPaused(true);
  court.TakeChanges();
  EXPECT_EQ(std::vector<uint8_t>(court.Rgba().begin(), court.Rgba().end()), picture);
}

TEST(PictureFromRgba, TakesTheColoursAndMakesThemOpaque) {
  const uint8_t rgba[] = {1, 2, 3, 0, 255, 128, 0, 255};
  const Picture picture = PictureFromRgba(2, 1, rgba);
  EXPECT_EQ(picture.pixels, (std::vector<uint32_t>{0xFF010203u, 0xFFFF8000u}));
  EXPECT_TRUE(PictureFromRgba(2, 2, rgba).Empty());  // too few bytes for the size
}

}  // namespace
}  // namespace korvane
