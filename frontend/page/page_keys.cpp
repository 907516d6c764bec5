// The keys of play as the page last gave them.
#include "frontend/page/page_keys.h"

#include "platform/input/pad_keys.h"

namespace korvane {

// Each setter stores its input and then calls Share, so the keys read through Player and
// SecondPlayer always match the latest keyboard, pads and sharing together.
void PageKeys::SetKeyboard(HeldKeys player, HeldKeys secondPlayer) {
  keyboard_ = player;
  secondKeyboard_ = secondPlayer;
  Share();
}

void PageKeys::SetPads(std::vector<HeldKeys> pads) {
  pads_ = std::move(pads);
  Share();
}

void PageKeys::ShareByTwo(bool shared) {
  sharedByTwo_ = shared;
  Share();
}

// The pads are cleared along with the keyboard, so no pad's bits carry into the rebuilt held keys.
void PageKeys::ReleaseAll() {
  keyboard_ = 0;
  secondKeyboard_ = 0;
  pads_.clear();
  Share();
}

// Starts each person from their keyboard keys, then ORs in every pad's bits for whoever OwnerOfPad
// names; a pad owned by Nobody adds nothing.
void PageKeys::Share() {
  player_.held = keyboard_;
  secondPlayer_.held = secondKeyboard_;
  for (std::size_t pad = 0; pad < pads_.size(); ++pad) {
    switch (OwnerOfPad(pad, pads_.size(), sharedByTwo_)) {
      case PadOwner::FirstPlayer:
        player_.held = static_cast<HeldKeys>(player_.held | pads_[pad]);
        break;
      case PadOwner::SecondPlayer:
        secondPlayer_.held = static_cast<HeldKeys>(secondPlayer_.held | pads_[pad]);
        break;
      case PadOwner::Nobody:
        break;
    }
  }
}

}  // namespace korvane
