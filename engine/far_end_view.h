// The match seen from the far end of the tunnel, for the person who steers the far paddle: their
// paddle near and large, the other one far, left and right swapped, depth mirrored.
#pragma once

#include "engine/match_state.h"
#include "engine/services.h"

namespace korvane {

// The state turned around so that DrawCourt draws the far person's view of the frame: the paddles
// change ends (the far person's becomes `player`, with its rectangle on the court and its meters
// at the lower left; the near player's becomes `cpu`, projected onto the far wall, with its meters
// at the upper right), every x becomes 640 - x and every depth z becomes 192 - z, with the speeds
// and the left and right key flags to match. The ball's sprite and the depth frame are those of
// the depth the frame was drawn at. Everything else is copied as it is. Turning around a state as
// a frame's steps leave it (the state a frame is drawn from) twice gives it back.
MatchState TurnedAround(const MatchState& state);

// The tunnel's cross-section at the same depth seen from the other end: the point flash's
// rectangle in the far person's view.
DepthFrame TurnedAround(const DepthFrame& frame);

// Held keys turned around: the far person's Left is the court's Right, and the other way round;
// the other keys stay. Turning twice gives the keys back.
HeldKeys TurnedKeys(HeldKeys keys);

// A keyboard at the far end, read in court terms.
class TurnedKeyboard final : public KeyboardState {
 public:
  explicit TurnedKeyboard(const KeyboardState& keys) : keys_(keys) {}
  bool IsHeld(PlayKey key) const override;

 private:
  const KeyboardState& keys_;
};

}  // namespace korvane
