// Steering the player's paddle with a mouse or a finger: each frame the pointer becomes the keys of
// play held in that frame, so that the match, its replay and its trace know only keys.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>

#include "engine/match_state.h"
#include "engine/services.h"

namespace korvane {

// A place in court pixels: 0..639 across and 0..479 down on the court itself; beyond it while a
// pressed button drags the pointer off the court.
struct CourtPoint {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const CourtPoint&, const CourtPoint&) = default;
};

// Where the pointer is on the screen, in any unit that stays put while the pointer does (screen
// pixels): compared only to tell a pointer that moved from one that rests while the view under it
// changes. A move is a whole unit or more from where the pointer last rested, so that a spot
// rounded one way and reported unrounded another is no move, and slow moves still add up.
struct ScreenSpot {
  double x = 0;
  double y = 0;
};

// The court pixel under a point (`x`, `y`) of a view that shows the whole court over `viewWidth` x
// `viewHeight` of the same unit, at any scale.
CourtPoint CourtPointOnView(double x, double y, double viewWidth, double viewHeight);

// Where a finger is on a steering pad beside the court, in any unit that stays put while the finger
// does (the page's pixels).
struct PadSpot {
  double x = 0;
  double y = 0;
};

// The mouse buttons that play: the left one charges a smash, the right one boosts.
struct PointerButtons {
  bool left = false;
  bool right = false;
};

// Wheel turns, in eighths of a degree as mice report them: one notch is 120.
inline constexpr int kWheelNotch = 120;
// Frames of narrowing or widening that one notch gives: 8 pixels of width, so that the paddle's
// 24 shapes take 12 notches (half a turn of a common wheel), its narrowest is 8 notches and its
// widest 4 from the shape of the serve, and a quick turn of a few notches still shows.
inline constexpr int kShapeFramesPerNotch = 2;

// The pointer's side of the player's input. The front end reports what the mouse and the fingers
// do over the court view, in court pixels, and asks once per frame played for the frame's keys.
//
// The pointer steers only during the player's own match, and only once it has moved there: a mouse
// that rests over the court never steers a keyboard player. While it steers, the arrows come from
// it alone: those that move the paddle's centre towards the pointer, none on an axis where the
// centre is within one step (a boosted step when the boost fires). It gives way as soon as another
// input newly holds an arrow (a key, a pad's d-pad or stick), until it moves again. Its buttons,
// wheel and second finger count whether it steers or not, beside the other inputs' keys.
//
// Fingers: the first finger down steers at once, wherever it lands; every other finger down holds
// the smash. The paddle goes on to where the steering finger was lifted.
//
// A steering pad beside the court steers by the finger's movement, as a laptop's touch pad moves a
// cursor, so that the finger never hides the court: where it lands does not matter. A finger put
// on the pad takes the paddle from where its centre stands (from any finger that steered before,
// which then holds nothing), and moving it by the pad's `sweep` moves the place steered to across
// the court's width, at the same rate up and down. That place never goes beyond where the paddle's
// centre can reach, so that the paddle turns back as soon as the finger does. A finger on the pad
// never holds the smash; fingers on the court while it steers do.
class PointerSteering {
 public:
  // The player's match starts or ends: either way the pointer starts afresh, holding nothing and
  // steering nothing. `restingAt` is where the pointer is on the screen as the match starts, when
  // the front end knows it: a report there is no move. Outside a match every report is ignored.
  void SetMatchRunning(bool running, std::optional<ScreenSpot> restingAt = std::nullopt);
  bool MatchRunning() const { return running_; }

  // The pointer is over the court at `court`, at `screen` on the screen (a move, or the view
  // telling where it now is). It has moved when `screen` is a unit or more from where it rested;
  // without a resting spot yet, the report only notes one.
  void PointerAt(CourtPoint court, ScreenSpot screen);
  // The buttons held now, as every mouse event over the court view tells them.
  void SetButtons(PointerButtons held);
  // The wheel turned by `eighthsOfDegree`: away from the player (positive) narrows the paddle as S
  // does, the key above X; towards the player widens it. Turns smaller than a frame's share add up.
  void WheelTurned(int eighthsOfDegree);

  void TouchDown(int64_t finger, CourtPoint court);
  void TouchMoved(int64_t finger, CourtPoint court);
  // Lifted from the court or the pad.
  void TouchUp(int64_t finger);

  // A finger on the steering pad: `sweep` is the movement, in the spot's unit, that crosses the
  // court's width (none when it is not above 0); `player` is the paddle as it stands.
  void PadDown(int64_t finger, PadSpot spot, double sweep, const Paddle& player);
  void PadMoved(int64_t finger, PadSpot spot, const Paddle& player);

  // The window lost the focus, or the system took the touches back: nothing stays held, the wheel's
  // turns still to come are dropped, and the pointer steers again only once it moves.
  void ReleaseAll();

  bool Steering() const { return steering_; }
  // Called each time the pointer takes over or gives way (to hide or show the cursor, say).
  void OnSteeringChanged(std::function<void(bool steering)> listener) {
    steeringChanged_ = std::move(listener);
  }

  // Once for each frame played, before its keys are read: the keys held in the frame, from `others`
  // (what the keyboard and pads hold now) and the pointer, for `player` as it stands before the
  // frame's move. Outside a match: `others` as they are.
  HeldKeys FrameKeys(const Paddle& player, HeldKeys others);

 private:
  void SetSteering(bool steering);
  HeldKeys ShapeKeyOfFrame(const Paddle& player);
  HeldKeys ArrowsTowardsPointer(const Paddle& player, bool boosted) const;

  // The finger on the steering pad, and the place it steers to in court pixels, unrounded.
  struct PadFinger {
    int64_t finger = 0;
    PadSpot last;
    double courtPerUnit = 0;
    double x = 0;
    double y = 0;
  };

  bool running_ = false;
  bool steering_ = false;
  CourtPoint at_;                        // where the paddle is steered to
  std::optional<ScreenSpot> restingAt_;  // where the pointer was on the screen before it moved
  PointerButtons buttons_;
  int wheelRemainder_ = 0;  // eighths of a degree short of a whole frame
  int shapeFrames_ = 0;     // frames still to come: < 0 narrow, > 0 widen
  std::optional<int64_t> steeringFinger_;
  std::set<int64_t> smashFingers_;
  std::optional<PadFinger> pad_;
  HeldKeys othersArrows_ = 0;  // the arrows the other inputs held in the last frame
  std::function<void(bool)> steeringChanged_;
};

}  // namespace korvane
