// Pointer steering: the keys a mouse or a finger holds in a frame, when the pointer takes over and
// gives way, the wheel's frames of reshaping, and the court pixel under a point of the view.
#include "frontend/pointer/pointer_steering.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/court_geometry.h"
#include "engine/paddle_rules.h"

namespace korvane {
namespace {

// ORs the bit of each key into one mask. An empty list gives 0, and a key listed twice sets its
// bit once.
HeldKeys Keys(std::initializer_list<PlayKey> keys) {
  HeldKeys held = 0;
  // The OR widens to int, so the result is cast back to HeldKeys.
  for (const PlayKey key : keys) held = static_cast<HeldKeys>(held | KeyBit(key));
  return held;
}

// Lists the set bits of the low eight as names joined by "+", reading bit i as the i-th entry of
// kNames. Tests compare these strings, so a failure prints readable keys. No bit set gives "none".
std::string Named(HeldKeys keys) {
  static const char* const kNames[] = {"left",  "right",  "up",    "down",
                                       "boost", "narrow", "widen", "smash"};
  std::string text;
  for (unsigned bit = 0; bit < 8; ++bit) {
    if ((keys >> bit) & 1u) text += std::string(text.empty() ? "" : "+") + kNames[bit];
  }
  return text.empty() ? "none" : text;
}

// The paddle as ResetRally leaves it. The cases below rely on it standing at (320,240), the
// SteeringCase defaults.
Paddle ServedPaddle() {
  MatchState state;
  ResetRally(state);
  return state.player;
}

// A pointer that has moved over the court to `at` during a match, and so steers.
void MoveTo(PointerSteering& pointer, CourtPoint at) {
  // Two reports at one court point whose screen spots differ by a whole unit. The first counts as
  // the mouse resting, the second as a move, so the pointer takes over.
  pointer.PointerAt(at, {0, 0});
  pointer.PointerAt(at, {1, 0});
}

using enum PlayKey;

// The defaults are a paddle centred at (320,240), 128 wide, with a boost store of 510, no other
// keys and no buttons, expecting no keys. Each case overrides only what its rule needs.
struct SteeringCase {
  const char* rule = "";
  CourtPoint pointer{};
  int32_t centerX = 320;
  int32_t centerY = 240;
  int32_t width = 128;
  int16_t boostEnergy = 510;
  HeldKeys others = 0;
  PointerButtons buttons{};
  HeldKeys expected = 0;
};

// Each case starts a fresh steering and a paddle built from the defaults above. A step is 4, or 8
// when boosted. For example, pointer (324,236) against centre (320,240) is 4 right and 4 up: one
// step lands on it, so Right and Up are held. Pointer (323,243) is 3 off on both axes, under a
// step, so no arrow is held.
TEST(PointerSteering, KeysOfASteeringPointerFollowItsPlaceAndButtons) {
  const SteeringCase cases[] = {
      {.rule = "to the upper left: both arrows",
       .pointer = {100, 100},
       .expected = Keys({Left, Up})},
      {.rule = "one step away: the step lands on it",
       .pointer = {324, 236},
       .expected = Keys({Right, Up})},
      {.rule = "within a step on both axes: no arrow", .pointer = {323, 243}},
      {.rule = "within a step on one axis only", .pointer = {317, 300}, .expected = Keys({Down})},
      {.rule = "the right button boosts, and a boosted step is 8: 7 away holds no arrow",
       .pointer = {327, 240},
       .buttons = {false, true},
       .expected = Keys({Boost})},
      {.rule = "8 away, boosted: the step lands on it",
       .pointer = {328, 240},
       .buttons = {false, true},
       .expected = Keys({Right, Boost})},
      {.rule = "the keyboard's boost makes the step 8 too",
       .pointer = {327, 240},
       .others = Keys({Boost}),
       .expected = Keys({Boost})},
      {.rule = "a store of 3 regenerates to 4, too little to boost: the plain step",
       .pointer = {327, 240},
       .boostEnergy = 3,
       .others = Keys({Boost}),
       .expected = Keys({Right, Boost})},
      {.rule = "a store of 4 regenerates to 5 and boosts",
       .pointer = {327, 240},
       .boostEnergy = 4,
       .others = Keys({Boost}),
       .expected = Keys({Boost})},
      {.rule = "beyond the left wall with the paddle against it: no arrow",
       .pointer = {-50, 240},
       .centerX = 64},
      {.rule = "beyond the right wall: on to the wall",
       .pointer = {700, 240},
       .centerX = 500,
       .expected = Keys({Right})},
      {.rule = "a tall paddle stops where its bottom meets the court's",
       .pointer = {320, 479},
       .centerY = 416,
       .width = 64},
      {.rule = "the left button charges the smash",
       .pointer = {320, 240},
       .buttons = {true, false},
       .expected = Keys({Smash})},
      {.rule = "the other inputs' other keys count beside it",
       .pointer = {320, 240},
       .others = Keys({Narrow, Smash}),
       .expected = Keys({Narrow, Smash})},
  };
  for (const SteeringCase& c : cases) {
    PointerSteering pointer;
    pointer.SetMatchRunning(true);
    MoveTo(pointer, c.pointer);
    pointer.SetButtons(c.buttons);
    Paddle player = ServedPaddle();
    player.centerX = c.centerX;
    player.centerY = c.centerY;
    player.width = c.width;
    // Keeps width plus height at 192. So the case with width 64 gets a paddle 128 tall, whose
    // bottom at centre 416 is 416 + 64 = 480, the court's bottom.
    player.height = 192 - c.width;
    // The boost cases turn on this store. 3 regenerates to 4 and takes the plain step of 4, so 7
    // away still holds Right. 4 regenerates to 5 and takes the step of 8.
    player.boostEnergy = c.boostEnergy;
    // The paddle is passed as it stands. The pointer's place is judged against its centre, size
    // and boost store for this one frame.
    EXPECT_EQ(Named(pointer.FrameKeys(player, c.others)), Named(c.expected)) << c.rule;
  }
}

// What the mouse, the fingers, the keys and the window do, in order; a frame of play is one step.
enum class Step {
  Rest,            // the mouse is found over the court, left of the paddle, without moving
  ViewRescaled,    // the view changes under the resting mouse: another court pixel, same spot
  MouseMove,       // the mouse moves, left of the paddle
  MouseMoveRight,  // the mouse moves, right of the paddle
  MouseNudge,      // the mouse moves half a unit of the screen, left of the paddle
  // Sets the left button alone.
  LeftButton,
  // In this test it sets both buttons, so the case expecting Boost and Smash rests on the left
  // button staying pressed.
  RightButton,
  PressRight,  // the keyboard or a pad's stick holds Right from now on
  LetGoRight,
  // One FrameKeys call whose keys are dropped. It lets the steering see which arrows this frame
  // holds, so an arrow held across it is no longer newly held at the last frame.
  Frame,
  NewMatch,
  NewMatchUnderMouse,  // the match starts with the mouse resting where it is
  MatchEnds,
  LoseFocus,
  Finger1Down,    // left of the paddle
  Finger1Slides,  // further left
  Finger1Up,
  Finger2Down,  // right of the paddle
  Finger2Up,
};

// One scripted run of steps, then the keys and the steering state of one more frame.
struct TakeOverCase {
  const char* rule;
  std::vector<Step> steps;
  bool steering;
  HeldKeys expected;  // the keys of the frame after the steps
};

TEST(PointerSteering, PointerTakesOverWhenItMovesAndGivesWayToArrows) {
  using enum Step;
  const TakeOverCase cases[] = {
      {"a mouse resting over the court does not steer", {Rest}, false, 0},
      {"nor when the view changes under it", {Rest, ViewRescaled, Frame}, false, 0},
      {"a mouse that moves takes over", {Rest, MouseMove}, true, Keys({Left})},
      {"half a unit is not a move yet", {Rest, MouseNudge}, false, 0},
      {"two halves are", {Rest, MouseNudge, MouseNudge}, true, Keys({Left})},
      {"the spot where it rests at the match's start counts as its first report",
       {NewMatchUnderMouse, Rest},
       false,
       0},
      {"so that a first report elsewhere is a move",
       {NewMatchUnderMouse, MouseMove},
       true,
       Keys({Left})},
      {"an arrow newly held gives way at once",
       {Rest, MouseMove, Frame, PressRight},
       false,
       Keys({Right})},
      {"an arrow held before the mouse moved is overruled",
       {PressRight, Frame, Rest, MouseMove},
       true,
       Keys({Left})},
      {"after giving way the mouse takes over again once it moves",
       {Rest, MouseMove, PressRight, Frame, MouseMove},
       true,
       Keys({Left})},
      {"... and not before, also when the arrow is let go",
       {Rest, MouseMove, PressRight, Frame, LetGoRight, Frame},
       false,
       0},
      {"the buttons count without steering",
       {Rest, LeftButton, RightButton},
       false,
       Keys({Boost, Smash})},
      {"before a match the mouse does nothing", {MatchEnds, Rest, MouseMove, LeftButton}, false, 0},
      {"a new match forgets the mouse until it moves", {Rest, MouseMove, NewMatch, Rest}, false, 0},
      {"losing the focus lets everything go", {Rest, MouseMove, LeftButton, LoseFocus}, false, 0},
      {"a finger steers as it lands", {Finger1Down}, true, Keys({Left})},
      {"a second finger charges the smash", {Finger1Down, Finger2Down}, true, Keys({Left, Smash})},
      {"lifting the second finger lets the smash go",
       {Finger1Down, Finger2Down, Finger2Up},
       true,
       Keys({Left})},
      {"the paddle goes on to where the steering finger was lifted",
       {Finger1Down, Finger2Down, Finger1Up},
       true,
       Keys({Left, Smash})},
      {"a finger landing when none steers steers",
       {Finger1Down, Finger1Up, Finger2Down},
       true,
       Keys({Right})},
      {"the mouse waits while a finger steers",
       {Finger1Down, Rest, MouseMoveRight},
       true,
       Keys({Left})},
      {"an arrow gives way to a finger too",
       {Finger1Down, Frame, PressRight},
       false,
       Keys({Right})},
      {"a finger that slides takes over again",
       {Finger1Down, PressRight, Frame, Finger1Slides},
       true,
       Keys({Left})},
      {"the system taking the touches back lets them go",
       {Finger1Down, Finger2Down, LoseFocus},
       false,
       0},
  };
  // The served paddle's centre is at 320, so these points lie one on each side of it.
  constexpr CourtPoint kLeftOfPaddle{100, 240};
  constexpr CourtPoint kRightOfPaddle{600, 240};
  for (const TakeOverCase& c : cases) {
    PointerSteering pointer;
    pointer.SetMatchRunning(true);
    const Paddle player = ServedPaddle();
    HeldKeys others = 0;
    // The mouse's screen x. Rest and ViewRescaled report it unchanged, and the moves advance it.
    // Whether the mouse moved is judged by this spot, not by the court point.
    double spot = 0;
    for (const Step step : c.steps) {
      switch (step) {
        case Rest:
          pointer.PointerAt(kLeftOfPaddle, {spot, 0});
          break;
        case ViewRescaled:
          pointer.PointerAt(kRightOfPaddle, {spot, 0});
          break;
        case MouseMove:
          pointer.PointerAt(kLeftOfPaddle, {++spot, 0});
          break;
        case MouseMoveRight:
          pointer.PointerAt(kRightOfPaddle, {++spot, 0});
          break;
        case MouseNudge:
          // Each nudge adds 0.5. Two of them reach a whole unit from the resting spot, which
          // counts as a move. So the distance is measured from the remembered spot, not from the
          // previous report.
          pointer.PointerAt(kLeftOfPaddle, {spot += 0.5, 0});
          break;
        case LeftButton:
          pointer.SetButtons({true, false});
          break;
        case RightButton:
          pointer.SetButtons({true, true});
          break;
        case PressRight:
          others = Keys({Right});
          break;
        case LetGoRight:
          others = 0;
          break;
        case Frame:
          // The returned keys are dropped; only the steering's record of this frame matters.
          pointer.FrameKeys(player, others);
          break;
        case NewMatch:
          pointer.SetMatchRunning(true);
          break;
        case NewMatchUnderMouse:
          // Passes the resting spot, so the next report at the same spot is not taken as a move.
          pointer.SetMatchRunning(true, ScreenSpot{spot, 0});
          break;
        case MatchEnds:
          pointer.SetMatchRunning(false);
          break;
        case LoseFocus:
          // The same call stands for the window losing focus and the system taking back the
          // touches.
          pointer.ReleaseAll();
          break;
        case Finger1Down:
          pointer.TouchDown(1, kLeftOfPaddle);
          break;
        case Finger1Slides:
          // Finger 1 slides to x 50, further left than where it landed.
          pointer.TouchMoved(1, {50, 240});
          break;
        case Finger1Up:
          pointer.TouchUp(1);
          break;
        case Finger2Down:
          pointer.TouchDown(2, kRightOfPaddle);
          break;
        case Finger2Up:
          pointer.TouchUp(2);
          break;
      }
    }
    // The frame after the steps, with the arrows still held at that point.
    EXPECT_EQ(Named(pointer.FrameKeys(player, others)), Named(c.expected)) << c.rule;
    EXPECT_EQ(pointer.Steering(), c.steering) << c.rule;
  }
}

// Exactly four changes are told, in this order. The first move takes over. The next move, while
// already steering, is not told. The newly held Up gives way, and the second frame with Up still
// held is not told. The next move takes over again, and the match's end gives way.
TEST(PointerSteering, TakingOverAndGivingWayAreEachToldOnce) {
  PointerSteering pointer;
  std::vector<bool> told;
  pointer.OnSteeringChanged([&told](bool steering) { told.push_back(steering); });
  pointer.SetMatchRunning(true);
  MoveTo(pointer, {100, 100});
  // Spot 2 differs from the last report, yet the steering is already on, so nothing is told.
  pointer.PointerAt({90, 100}, {2, 0});
  pointer.FrameKeys(ServedPaddle(), Keys({Up}));
  pointer.FrameKeys(ServedPaddle(), Keys({Up}));
  MoveTo(pointer, {100, 100});
  pointer.SetMatchRunning(false);
  EXPECT_EQ(told, (std::vector<bool>{true, false, true, false}));
}

// One thing done on the steering pad or the court: a pad finger lands or slides by (dx, dy) of the
// pad's units, a finger lands on the court, a finger is lifted.
struct PadStep {
  // MatchEnds stops the match before the pad steps that follow.
  enum Kind { PadDown, PadSlide, CourtDown, Lift, MatchEnds } kind;
  // Finger 1 unless a step names another, so two fingers can be told apart.
  int64_t finger = 1;
  double dx = 0;
  double dy = 0;
};

struct PadCase {
  const char* rule;
  std::vector<PadStep> steps;
  int32_t centerX = 320;  // the paddle as the last step leaves it
  HeldKeys expected = 0;
  bool steering = true;
};

// A sweep of 100 units crosses the court's 640 pixels: a unit is 6.4 court pixels.
TEST(PointerSteering, APadSteersByTheFingersMovementFromWhereThePaddleIs) {
  using enum PadStep::Kind;
  // 640 court pixels over 100 units gives 6.4 pixels a unit. A slide of 10 gives 64 pixels,
  // placing the target at 384, right of the centre at 320. A slide of 0.5 gives 3.2, under the
  // step of 4.
  constexpr double kSweep = 100;
  const Paddle served = ServedPaddle();
  // The furthest right the centre can go: half the served paddle's width in from kCourtWidth, 640
  // - 128/2 = 576 if the served width is 128.
  const int32_t rightReach = kCourtWidth - served.width / 2;
  const PadCase cases[] = {
      {"a finger landing anywhere steers the paddle to where it stands", {{PadDown}}},
      {"sliding a tenth of the sweep right moves the place 64 pixels right",
       {{PadDown}, {PadSlide, 1, 10, 0}},
       320,
       Keys({Right})},
      {"less than a step's worth holds no arrow", {{PadDown}, {PadSlide, 1, 0.5, 0.5}}},
      {"the same rate up and down", {{PadDown}, {PadSlide, 1, 0, -10}}, 320, Keys({Up})},
      {"a slide far past the wall stops at the wall: turning back answers at once",
       {{PadDown}, {PadSlide, 1, 300, 0}, {PadSlide, 1, -2, 0}},
       rightReach,
       Keys({Left})},
      {"the pad takes the paddle from a finger on the court, and holds no smash",
       {{CourtDown, 1}, {PadDown, 2}},
       320,
       0},
      {"a finger on the court while the pad steers charges the smash",
       {{PadDown}, {CourtDown, 2}},
       320,
       Keys({Smash})},
      {"the paddle goes on to where the pad's finger was lifted",
       {{PadDown}, {PadSlide, 1, -20, 0}, {Lift}},
       320,
       Keys({Left})},
      {"a finger that stays on the court after the pad took over moves nothing",
       {{CourtDown, 1}, {PadDown, 2}, {Lift, 2}},
       320,
       0},
      {"outside a match the pad does nothing",
       {{MatchEnds}, {PadDown}, {PadSlide, 1, 10, 0}},
       320,
       0,
       false},
  };
  for (const PadCase& c : cases) {
    PointerSteering pointer;
    pointer.SetMatchRunning(true);
    // The pad is handed the paddle so its place begins where the paddle stands.
    Paddle player = served;
    for (const PadStep& step : c.steps) {
      switch (step.kind) {
        case PadDown:
          // Every pad finger lands at (50,50) on a pad whose full sweep is 100 units.
          pointer.PadDown(step.finger, {50, 50}, kSweep, player);
          break;
        case PadSlide:
          // Reports (50,50) shifted by the step's dx and dy. Each step's shift is counted from the
          // landing spot, not from the previous step, so the steering itself measures each report
          // against the one before.
          pointer.PadMoved(step.finger, {50 + step.dx, 50 + step.dy}, player);
          break;
        case CourtDown:
          // A court finger always lands at (600,240), right of the served paddle.
          pointer.TouchDown(step.finger, {600, 240});
          break;
        case Lift:
          pointer.TouchUp(step.finger);
          break;
        case MatchEnds:
          pointer.SetMatchRunning(false);
          break;
      }
    }
    // Puts the centre where the case says the steps leave it. The frame's arrows then show which
    // way the steered place still lies.
    player.centerX = c.centerX;
    EXPECT_EQ(Named(pointer.FrameKeys(player, 0)), Named(c.expected)) << c.rule;
    EXPECT_EQ(pointer.Steering(), c.steering) << c.rule;
  }
}

// Each slide adds to the last: a finger that slides right and back again steers back.
TEST(PointerSteering, PadSlidesAddUpFromTheLastSpot) {
  PointerSteering pointer;
  pointer.SetMatchRunning(true);
  const Paddle player = ServedPaddle();
  // With a sweep of 50, a unit is 640 / 50 = 12.8 court pixels.
  pointer.PadDown(7, {200, 300}, 50, player);  // a unit is 12.8 court pixels
  pointer.PadMoved(7, {210, 300}, player);     // 128 right
  pointer.PadMoved(7, {205, 300}, player);     // 64 back
  Paddle at = player;
  at.centerX = player.centerX + 64;
  // At centre + 64 the paddle stands on the place, so no arrow is held.
  EXPECT_EQ(Named(pointer.FrameKeys(at, 0)), "none");
  at.centerX = player.centerX + 60;
  // At centre + 60 the place is 4 away, exactly one step, so Right is held.
  EXPECT_EQ(Named(pointer.FrameKeys(at, 0)), "right");
  // A pad of no sweep steers nothing.
  PointerSteering flat;
  flat.SetMatchRunning(true);
  // A sweep of 0 would give no pixels per unit; such a landing does not take over.
  flat.PadDown(1, {0, 0}, 0, player);
  EXPECT_FALSE(flat.Steering());
}

// Each case starts the paddle at a width, turns the wheel, and lists the shape keys frame by
// frame.
struct WheelCase {
  const char* rule;
  int32_t width;
  // By the cases, 120 eighths (15 degrees) reshape for two frames, so every 60 make one frame.
  std::vector<int> turns;  // in eighths of a degree, before the frames
  std::string frames;      // the shape key of each frame: N narrow, W widen, . neither
};

// The paddle reshapes as the engine's rules reshape it under the keys of each frame.
std::string ShapeKeysOfFrames(PointerSteering& pointer, Paddle& player, std::size_t count) {
  std::string shown;
  for (std::size_t frame = 0; frame < count; ++frame) {
    const HeldKeys keys = pointer.FrameKeys(player, 0);
    const bool narrow = (keys & KeyBit(Narrow)) != 0;
    const bool widen = (keys & KeyBit(Widen)) != 0;
    if (narrow) korvane::Narrow(player);
    if (widen) korvane::Widen(player);
    shown += narrow ? (widen ? '?' : 'N') : (widen ? 'W' : '.');
  }
  return shown;
}

// Reshaping changes the width by 4 a frame. So 68 can narrow once to 64, 156 can widen once to
// 160, and 128 narrows 16 times to 128 - 16 × 4 = 64. That count holds even for two turns whose
// sum is more than an int holds.
TEST(PointerSteering, WheelNotchesBecomeFramesOfReshaping) {
  const WheelCase cases[] = {
      {"a notch away from the player narrows for two frames", 128, {120}, "NN.."},
      {"a notch towards the player widens for two frames", 128, {-120}, "WW.."},
      {"two notches, four frames", 128, {-240}, "WWWW.."},
      {"half a notch is one frame", 128, {60}, "N.."},
      {"smaller turns add up", 128, {30, 30, 59, 1}, "NN.."},
      {"a turn short of a frame does nothing yet", 128, {59}, "..."},
      {"turns back and forth cancel out", 128, {120, -120}, "..."},
      {"no more than the paddle can still narrow", 68, {360}, "N..."},
      {"nor widen", 156, {-360}, "W..."},
      {"turns as large as the count holds narrow as far as the paddle goes",
       128,
       {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
       "NNNNNNNNNNNNNNNN.."},
  };
  for (const WheelCase& c : cases) {
    PointerSteering pointer;
    pointer.SetMatchRunning(true);
    Paddle player = ServedPaddle();
    player.width = c.width;
    // Keeps width plus height at 192, as the engine's shapes do.
    player.height = 192 - c.width;
    for (const int turn : c.turns) pointer.WheelTurned(turn);
    EXPECT_EQ(ShapeKeysOfFrames(pointer, player, c.frames.size()), c.frames) << c.rule;
  }
}

// Turns beyond the narrowest shape are dropped, so that turning back widens at once.
TEST(PointerSteering, WheelTurnsPastTheLastShapeAreDropped) {
  PointerSteering pointer;
  pointer.SetMatchRunning(true);
  Paddle player = ServedPaddle();
  player.width = 68;
  // 192 - 68, the height that goes with width 68.
  player.height = 124;
  pointer.WheelTurned(3 * kWheelNotch);
  // Three notches would be six frames, but only one narrowing is left. The rest are dropped, not
  // kept.
  EXPECT_EQ(ShapeKeysOfFrames(pointer, player, 2), "N.");
  pointer.WheelTurned(-kWheelNotch);
  // One notch back gives two widening frames at once, since nothing dropped is left to cancel
  // first.
  EXPECT_EQ(ShapeKeysOfFrames(pointer, player, 3), "WW.");
}

// Each case checks a point of the view against its court pixel. A 1280×960 view is the court at
// scale 2, so (3,5) halves to (1.5,2.5) and rounds down to (1,2). At scale 1.5, (300,150) gives
// (200,100). The results round down, so -0.5 becomes -1, and they are not clamped, so 480 stays
// 480. A view of size 0 gives (0,0).
TEST(PointerSteering, CourtPixelUnderAPointOfTheView) {
  struct Case {
    double x, y, viewWidth, viewHeight;
    CourtPoint expected;
  };
  const Case cases[] = {
      {0, 0, 640, 480, {0, 0}},         {639.9, 479.9, 640, 480, {639, 479}},
      {3, 5, 1280, 960, {1, 2}},        {300, 150, 960, 720, {200, 100}},  // fit at 1.5
      {-0.5, 480, 640, 480, {-1, 480}}, {100, 100, 0, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CourtPointOnView(c.x, c.y, c.viewWidth, c.viewHeight), c.expected)
        << c.x << "," << c.y << " on " << c.viewWidth << "x" << c.viewHeight;
  }
}

}  // namespace
}  // namespace korvane
