// The keys of play as the page last gave them, one bit per key: each person's keys on the keyboard
// (the player's, and the second person's beside them) and each pad's, the pads shared out between
// two people beside each other as on the desktop.
#pragma once

#include <vector>

#include "engine/services.h"

namespace korvane {

class PageKeys {
 public:
  void SetKeyboard(HeldKeys player, HeldKeys secondPlayer);
  // Each pad's keys, the pads in the order they were plugged in.
  void SetPads(std::vector<HeldKeys> pads);
  // Two people beside each other play: the pads are shared out between them.
  void ShareByTwo(bool shared);
  void ReleaseAll();

  const KeyboardState& Player() const { return player_; }
  KeyboardState& Player() { return player_; }
  KeyboardState& SecondPlayer() { return secondPlayer_; }
  HeldKeys PlayerHeld() const { return player_.held; }
  HeldKeys SecondPlayerHeld() const { return secondPlayer_.held; }

 private:
  class Bits final : public KeyboardState {
   public:
    bool IsHeld(PlayKey key) const override { return (held & KeyBit(key)) != 0; }
    HeldKeys held = 0;
  };

  void Share();

  HeldKeys keyboard_ = 0;
  HeldKeys secondKeyboard_ = 0;
  std::vector<HeldKeys> pads_;
  bool sharedByTwo_ = false;
  Bits player_;
  Bits secondPlayer_;
};

}  // namespace korvane
