// DrawCourt: the order of the ten steps, what the assistants add, the ball's sheet, meters and
// lamps.
#include "engine/court_rendering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <sstream>
#include <vector>

#include "engine/court_geometry.h"
#include "engine/headless_view.h"
#include "engine/match_loop.h"
#include "engine/opponents.h"
#include "platform/surface/hatch_patterns.h"
#include "platform/surface/image_surface.h"
#include "tests/engine/service_fakes.h"
#include "tests/platform/surface/surface_test_support.h"

namespace korvane {
namespace {

using testing::ColourAt;

constexpr Colour kCourt = RGB(20, 20, 60);

// The grey of ball sheet n, different for every sheet so a test can tell which one was drawn.
constexpr Colour BallGrey(int n) {
  return RGB(100 + 4 * n, 100 + 4 * n, 100 + 4 * n);
}

// A court view, a back buffer over a plain court picture and 21 sheets with a disc each.
struct Court {
  ImageSurface buffer{640, 480, kCourt};
  ImageSurface view{640, 480, 0};
  std::vector<std::unique_ptr<ImageSurface>> sheets;
  CourtSurfaces surfaces;

  Court() {
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(PixelOf(kCourt));
    buffer.SetBackgroundPicture(picture);
    surfaces.buffer = &buffer;
    surfaces.view = &view;
    for (int n = kSmallestBallSheet; n <= kLargestBallSheet; ++n) {
      auto sheet = std::make_unique<ImageSurface>(2 * n, n, 0);
      sheet->SetPen(RGB(255, 255, 255), 1);
      sheet->SetFill(RGB(255, 255, 255), FillStyle::Solid);
      sheet->Rectangle(0, 0, n, n);
      sheet->SetPen(0, 1);
      sheet->SetFill(0, FillStyle::Solid);
      sheet->Ellipse(0, 0, n, n);
      sheet->SetPen(BallGrey(n), 1);
      sheet->SetFill(BallGrey(n), FillStyle::Solid);
      sheet->Ellipse(n, 0, 2 * n, n);
      surfaces.ballSheets[static_cast<size_t>(n - kSmallestBallSheet)] = sheet.get();
      sheets.push_back(std::move(sheet));
    }
  }

  Colour At(int x, int y) const { return ColourAt(buffer, x, y); }
};

// A rally just served, with the player's paddle moved to the lower left so nothing hides the
// computer's paddle and the ball at the middle of the far wall.
MatchState ServedState() {
  MatchState state;
  state.options = kDefaultOptions;
  SetMeterBoxes(state);
  ResetRally(state);
  state.player.smashBar.bottom = 470;
  state.cpu.smashBar.bottom = 10;
  state.player.screenRect = {96, 328, 224, 392};
  state.cpu.screenRect = FarWallRect(state.cpu);  // (294, 227)-(346, 253)
  state.depthFrame = DepthFrameAt(96);            // (96, 72)-(544, 408)
  state.ball.spriteSize = 22;
  state.ball.spriteLeft = 309;
  state.ball.spriteTop = 229;
  return state;
}

TEST(DrawCourt, ShowsTheBufferOnTheViewInOneCopy) {
  Court court;
  DrawCourt(ServedState(), court.surfaces);
  EXPECT_EQ(court.view.Image(), court.buffer.Image());
}

// Computer's paddle: red outline, dark red diagonal cross on the court; the ball passes in front.
TEST(DrawCourt, ComputerPaddleUnderTheBall) {
  Court court;
  DrawCourt(ServedState(), court.surfaces);
  EXPECT_EQ(court.At(294, 227), RGB(255, 0, 0));
  EXPECT_EQ(court.At(345, 252), RGB(255, 0, 0));
  EXPECT_EQ(court.At(346, 253), kCourt);
  EXPECT_EQ(court.At(297, 230), RGB(128, 0, 0));  // on the hatch (x & 7 == 1, y & 7 == 6)
  EXPECT_EQ(court.At(299, 230), kCourt);          // in a gap
  EXPECT_EQ(court.At(320, 240), BallGrey(22));    // ball in front of the hatch
  EXPECT_EQ(court.At(309, 229), RGB(128, 0, 0));  // sprite corner outside the disc: hatch shows
}

// A tour opponent's paddle is drawn in its own pen, fill and pattern; the rest of the court as
// ever. A versus match shows the far person in the computer's red whatever the state says.
TEST(DrawCourt, OpponentPaddleInItsOwnLook) {
  for (int number = 1; number <= kOpponentCount; ++number) {
    const PaddleLook& look = OpponentNumbered(number)->look;
    MatchState state = ServedState();
    state.opponent = static_cast<uint8_t>(number);
    Court court;
    DrawCourt(state, court.surfaces);
    EXPECT_EQ(court.At(294, 240), look.pen) << number;
    const bool wide = look.penWidth == 2;
    EXPECT_EQ(court.At(293, 240), wide ? look.pen : kCourt) << number;
    // Inside the paddle (left of the ball) the fill shows on exactly the pattern's bits.
    const HatchPattern* hatch = HatchOf(look.pattern);
    for (int y = 230; y < 250; ++y) {
      for (int x = 297; x < 305; ++x) {
        const bool line = hatch == nullptr || ((*hatch)[y & 7] >> (x & 7) & 1) != 0;
        ASSERT_EQ(court.At(x, y), line ? look.fill : kCourt) << number << " " << x << "," << y;
      }
    }
    EXPECT_EQ(court.At(320, 240), BallGrey(22)) << number;
    state.versus = 1;
    Court versus;
    DrawCourt(state, versus.surfaces);
    EXPECT_EQ(versus.At(294, 227), RGB(255, 0, 0));
  }
}

// The depth frame and the computer's lamp and meter show only with the assistants on.
TEST(DrawCourt, AssistantsAddDepthFrameAndComputerMeters) {
  for (const uint8_t assistants : {uint8_t{1}, uint8_t{0}}) {
    MatchState state = ServedState();
    state.options.assistantsOn = assistants;
    state.cpu.smashCharge = 20;
    state.cpu.smashBar.bottom = 470;
    Court court;
    DrawCourt(state, court.surfaces);
    const bool on = assistants == 1;
    EXPECT_EQ(court.At(96, 100), on ? RGB(255, 255, 255) : kCourt);
    EXPECT_EQ(court.At(543, 300), on ? RGB(255, 255, 255) : kCourt);
    EXPECT_EQ(court.At(300, 407), on ? RGB(255, 255, 255) : kCourt);
    EXPECT_EQ(court.At(544, 300), kCourt);
    EXPECT_EQ(court.At(587, 17), on ? RGB(255, 0, 0) : kCourt);   // lamp, full energy
    EXPECT_EQ(court.At(570, 17), on ? RGB(128, 0, 0) : kCourt);   // lamp outline
    EXPECT_EQ(court.At(615, 10), on ? RGB(255, 0, 0) : kCourt);   // meter outline
    EXPECT_EQ(court.At(614, 470), on ? RGB(255, 0, 0) : kCourt);  // its outer ring
    EXPECT_EQ(court.At(620, 11), on ? RGB(192, 0, 0) : kCourt);   // x + y == 7 (mod 8)
    EXPECT_EQ(court.At(621, 11), kCourt);
    // Drawn either way: both paddles, the ball and the player's lamp.
    EXPECT_EQ(court.At(294, 227), RGB(255, 0, 0));
    EXPECT_EQ(court.At(96, 328), RGB(0, 255, 0));
    EXPECT_EQ(court.At(320, 240), BallGrey(22));
    EXPECT_EQ(court.At(52, 462), RGB(0, 255, 0));
  }
}

// The player's paddle: 2-pixel green outline grown outwards, green diagonal cross over the ball.
TEST(DrawCourt, PlayerPaddleOverTheBall) {
  MatchState state = ServedState();
  state.ball.spriteLeft = 100;
  state.ball.spriteTop = 340;
  state.ball.spriteSize = 32;
  Court court;
  DrawCourt(state, court.surfaces);
  EXPECT_EQ(court.At(96, 328), RGB(0, 255, 0));
  EXPECT_EQ(court.At(95, 327), RGB(0, 255, 0));
  EXPECT_EQ(court.At(224, 392), RGB(0, 255, 0));
  EXPECT_EQ(court.At(94, 326), kCourt);
  EXPECT_EQ(court.At(225, 393), kCourt);
  EXPECT_EQ(court.At(112, 352),
            RGB(0, 128, 0));                    // hatch line (x & 7 == 0, y & 7 == 0) over the ball
  EXPECT_EQ(court.At(114, 356), BallGrey(32));  // ball through a gap
}

struct SpriteCase {
  int spriteSize;
  int sheet;
};

// The sprite size picks the sheet; the copies are as wide and high as the sheet; sizes below 12
// (a ball past the far wall) draw sheet 12, and the frame is still shown.
TEST(DrawCourt, BallFromTheSheetOfItsSize) {
  const SpriteCase cases[] = {{32, 32}, {22, 22}, {13, 13}, {12, 12}, {11, 12}, {4, 12}, {-3, 12}};
  for (const SpriteCase& c : cases) {
    MatchState state = ServedState();
    state.ball.spriteSize = static_cast<int16_t>(c.spriteSize);
    state.ball.spriteLeft = 400;
    state.ball.spriteTop = 100;
    Court court;
    DrawCourt(state, court.surfaces);
    const int half = c.sheet / 2;
    EXPECT_EQ(court.At(400 + half, 100 + half), BallGrey(c.sheet)) << c.spriteSize;
    EXPECT_EQ(court.At(400 + c.sheet - 1, 100 + half), BallGrey(c.sheet)) << c.spriteSize;
    EXPECT_EQ(court.At(400 + c.sheet, 100 + half), kCourt) << c.spriteSize;
    EXPECT_EQ(court.At(400, 100), kCourt) << c.spriteSize;
    EXPECT_EQ(court.view.Image(), court.buffer.Image());
  }
}

// A ball half off the view is clipped at the edge.
TEST(DrawCourt, BallClippedAtTheEdge) {
  MatchState state = ServedState();
  state.ball.spriteSize = 32;
  state.ball.spriteLeft = -16;
  state.ball.spriteTop = 200;
  Court court;
  DrawCourt(state, court.surfaces);
  EXPECT_EQ(court.At(0, 216), BallGrey(32));
  EXPECT_EQ(court.At(15, 216), BallGrey(32));
  EXPECT_EQ(court.At(16, 216), kCourt);
}

struct MeterCase {
  int16_t energy;
  int16_t charge;
  Colour lamp;          // the player's lamp's inside
  Colour meterAt12_99;  // a point on the upward hatch inside a full meter
};

// Lamps shine with the integer half of the energy; meters have no bar at charge 0 and reach from
// row 10 to row 470 at charge 20.
TEST(DrawCourt, MetersAndLampsFollowChargeAndEnergy) {
  const MeterCase cases[] = {
      {510, 0, RGB(0, 255, 0), kCourt},
      {0, 20, RGB(0, 0, 0), RGB(0, 192, 0)},
      {1, 20, RGB(0, 0, 0), RGB(0, 192, 0)},
      {255, 1, RGB(0, 127, 0), kCourt},
  };
  for (const MeterCase& c : cases) {
    MatchState state = ServedState();
    state.player.boostEnergy = c.energy;
    state.cpu.boostEnergy = c.energy;
    state.player.smashCharge = c.charge;
    state.player.smashBar.bottom = 470 - 23 * c.charge;
    Court court;
    DrawCourt(state, court.surfaces);
    EXPECT_EQ(court.At(52, 462), c.lamp) << c.energy;
    EXPECT_EQ(court.At(587, 17), RGB(c.energy / 2, 0, 0)) << c.energy;
    EXPECT_EQ(court.At(12, 99), c.meterAt12_99) << c.charge;
    EXPECT_EQ(court.At(13, 99), kCourt) << c.charge;
    if (c.charge == 0) {
      for (int y = 460; y < 480; ++y) {
        for (int x = 0; x < 30; ++x) ASSERT_EQ(court.At(x, y), kCourt) << x << "," << y;
      }
    } else {
      const int top = 470 - 23 * c.charge;
      EXPECT_EQ(court.At(10, top), RGB(0, 255, 0));
      EXPECT_EQ(court.At(9, top - 1), RGB(0, 255, 0));
      EXPECT_EQ(court.At(25, 470), RGB(0, 255, 0));
      EXPECT_EQ(court.At(26, 470), kCourt);
    }
  }
}

// A surface that writes down every call, to check the order and settings of the steps.
class RecordingSurface final : public DrawingSurface {
 public:
  explicit RecordingSurface(std::vector<std::string>& log, int width = 640, int height = 480)
      : log_(log), width_(width), height_(height) {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void ClearToBackground() override { Write("clear"); }
  void SetPen(Colour colour, int width) override { Write("pen", colour, width); }
  void SetFill(Colour colour, FillStyle style) override {
    Write("fill", colour, static_cast<int>(style));
  }
  void Rectangle(int l, int t, int r, int b) override { Write("rect", l, t, r, b); }
  void Ellipse(int l, int t, int r, int b) override { Write("ellipse", l, t, r, b); }
  void BitBlt(int x, int y, int w, int h, const DrawingSurface& source, int sx, int sy,
              RasterOp op) override {
    Write(source.Width() == 640 ? "show" : "blt", x, y, w, h, sx, sy, static_cast<int>(op));
  }

 private:
  template <typename... Values>
  void Write(const char* what, Values... values) {
    std::ostringstream line;
    line << what;
    ((line << ' ' << values), ...);
    log_.push_back(line.str());
  }
  std::vector<std::string>& log_;
  int width_;
  int height_;
};

// The ten steps in order, with each pen and fill as the frame's table gives them.
TEST(DrawCourt, StepsInOrderWithTheirPensAndFills) {
  std::vector<std::string> log;
  RecordingSurface buffer(log);
  RecordingSurface view(log);
  std::vector<std::unique_ptr<RecordingSurface>> sheets;
  CourtSurfaces surfaces{&buffer, &view, {}};
  for (int n = kSmallestBallSheet; n <= kLargestBallSheet; ++n) {
    sheets.push_back(std::make_unique<RecordingSurface>(log, 2 * n, n));
    surfaces.ballSheets[static_cast<size_t>(n - kSmallestBallSheet)] = sheets.back().get();
  }
  MatchState state = ServedState();
  state.player.boostEnergy = 301;
  state.cpu.boostEnergy = 99;
  DrawCourt(state, surfaces);
  const std::vector<std::string> withAssistants = {
      "clear",
      "pen 255 1",
      "fill 128 7",
      "rect 294 227 346 253",
      "pen 16777215 1",
      "fill 128 1",
      "rect 96 72 544 408",
      "blt 309 229 22 22 0 0 1",
      "blt 309 229 22 22 22 0 2",
      "pen 65280 2",
      "fill 32768 7",
      "rect 96 328 224 392",
      "fill 49152 4",
      "rect 10 470 25 470",
      "pen 32768 1",
      "fill 38400 0",
      "ellipse 35 455 70 470",
      "pen 128 1",
      "fill 49 0",
      "ellipse 570 10 605 25",
      "pen 255 2",
      "fill 192 4",
      "rect 615 10 630 10",
      "show 0 0 640 480 0 0 0",
  };
  EXPECT_EQ(log, withAssistants);

  log.clear();
  state.options.assistantsOn = 0;
  DrawCourt(state, surfaces);
  const std::vector<std::string> withoutAssistants = {
      "clear",
      "pen 255 1",
      "fill 128 7",
      "rect 294 227 346 253",
      "blt 309 229 22 22 0 0 1",
      "blt 309 229 22 22 22 0 2",
      "pen 65280 2",
      "fill 32768 7",
      "rect 96 328 224 392",
      "fill 49152 4",
      "rect 10 470 25 470",
      "pen 32768 1",
      "fill 38400 0",
      "ellipse 35 455 70 470",
      "show 0 0 640 480 0 0 0",
  };
  EXPECT_EQ(log, withoutAssistants);
}

// Draws, keys and a clock for a match played here frame by frame.
class SeededDraws final : public RandomSource {
 public:
  double NextUniform() override { return std::uniform_real_distribution<double>(0, 1)(engine_); }

 private:
  std::mt19937 engine_{20261213};
};

class ChangingKeys final : public KeyboardState {
 public:
  bool IsHeld(PlayKey key) const override { return ((held >> static_cast<int>(key)) & 1) != 0; }
  unsigned held = 0;
};

// Between two frames of a real match (moving paddles and ball, meters charging, the depth frame
// sweeping, the assistants switched off and on) every pixel that changes lies in a figure box of
// one of the two frames, so repainting just those boxes shows the new frame whole.
TEST(FrameFigureBoxes, HoldEveryPixelThatChangesBetweenFrames) {
  Court court;
  MatchState state;
  state.options = kDefaultOptions;
  state.scoreLimit = 600;
  state.loopsLeft = -1;
  state.progressiveStep = 3;
  state.options.hardCpu = 1;
  SetMeterBoxes(state);
  SeededDraws draws;
  ChangingKeys keys;
  testing::RecordingEffects effects;
  testing::FakeClock clock;
  HeadlessView view;
  MatchServices services{keys, draws, effects, clock, view};
  StartMatch(state, services);
  std::mt19937 keyChoice(7);

  QImage before;
  std::array<Box, kFrameFigureCount> boxesBefore{};
  int computerChargeShown = 0;
  for (int frame = 0; frame < 2000; ++frame) {
    // The player follows the ball, with random boosts, reshapes and smashes.
    if (frame % 6 == 0) keys.held = keyChoice() & 0xF0;
    keys.held &= 0xF0;
    if (state.ball.x < state.player.centerX - 8) keys.held |= 1u << static_cast<int>(PlayKey::Left);
    if (state.ball.x > state.player.centerX + 8)
      keys.held |= 1u << static_cast<int>(PlayKey::Right);
    if (state.ball.y < state.player.centerY - 8) keys.held |= 1u << static_cast<int>(PlayKey::Up);
    if (state.ball.y > state.player.centerY + 8) keys.held |= 1u << static_cast<int>(PlayKey::Down);
    if (frame == 600 || frame == 1300) state.options.assistantsOn ^= 1;
    PlayPass(state, services);
    if (state.cpu.smashCharge > 0 && state.options.assistantsOn == 1) ++computerChargeShown;
    DrawCourt(state, court.surfaces);
    const QImage now = court.view.Image().copy();
    const auto boxes = FrameFigureBoxes(state);
    if (!before.isNull()) {
      for (int y = 0; y < now.height(); ++y) {
        const auto* a = reinterpret_cast<const uint32_t*>(before.constScanLine(y));
        const auto* b = reinterpret_cast<const uint32_t*>(now.constScanLine(y));
        for (int x = 0; x < now.width(); ++x) {
          if (a[x] == b[x]) continue;
          const auto inside = [x, y](const Box& box) {
            return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
          };
          ASSERT_TRUE(std::any_of(boxes.begin(), boxes.end(), inside) ||
                      std::any_of(boxesBefore.begin(), boxesBefore.end(), inside))
              << "frame " << frame << " changed (" << x << ", " << y << ") outside the boxes";
        }
      }
    }
    before = now;
    boxesBefore = boxes;
  }
  EXPECT_GT(view.points.size(), 0u);  // the rallies ended in points: the serve moved things too
  EXPECT_GT(computerChargeShown, 0);  // the computer's meter rose and fell
}

}  // namespace
}  // namespace korvane
