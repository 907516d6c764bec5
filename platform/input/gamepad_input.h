// Game pads through SDL2's game controller API, read as keys of play and Start and Back presses.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/services.h"
#include "platform/input/pad_keys.h"

namespace korvane {

// A pad's button press that the window acts on, rather than a key of play.
enum class PadCommand : uint8_t {
  Start,  // pause or resume a match; "play" on the setup panel
  Back,   // stop the match
};

// Every pad plugged in, opened as it arrives and closed as it goes. The pads are read only when
// Poll is called: the window calls it on its own thread between passes, and no thread of this
// class's own runs. SDL's mapping database names each pad's controls; SDL_GAMECONTROLLERCONFIG
// adds mappings for pads it does not know.
class GamepadInput final : public KeyboardState {
 public:
  GamepadInput();
  ~GamepadInput() override;
  GamepadInput(const GamepadInput&) = delete;
  GamepadInput& operator=(const GamepadInput&) = delete;

  // False when SDL's game controller subsystem could not start: then no pad is ever seen.
  bool Available() const { return available_; }

  // Takes in what happened since the last call: pads plugged in or out, sticks and buttons.
  // Returns the Start and Back presses, oldest first (none while the pads are ignored).
  std::vector<PadCommand> Poll();

  // A key counts as held while any pad holds it, as of the last Poll; in a match against a person
  // beside the player, while the first player's pad holds it (see SetSharedByTwo).
  bool IsHeld(PlayKey key) const override;

  // Two people beside each other play: with one pad plugged in, the pad is the second player's;
  // with two or more, the first is the first player's and the second the second player's.
  void SetSharedByTwo(bool shared);
  bool SharedByTwo() const { return shared_; }
  // The second player's pad, holding nothing unless the pads are shared by two.
  const KeyboardState& SecondPlayer() const { return second_; }

  // While ignored (the window is not the active one) the pads hold nothing and their presses are
  // dropped; what they held counts as released at once.
  void SetIgnored(bool ignored) { ignored_ = ignored; }
  bool Ignored() const { return ignored_; }

  // The pads open now.
  std::size_t PadCount() const { return pads_.size(); }

 private:
  void OpenPadAt(int deviceIndex);
  void ClosePad(int32_t instance);
  void ReadHeldKeys();
  void ShareHeldKeys();

  // The keys of one pad, or of none.
  class PadKeyboard final : public KeyboardState {
   public:
    bool IsHeld(PlayKey key) const override { return !*ignored && Holds(held, key); }
    PadKeys held{};
    const bool* ignored = nullptr;
  };

  bool available_ = false;
  bool ignored_ = false;
  // SDL's joystick instance id of each pad open: the pad for as long as it is plugged in.
  std::vector<int32_t> pads_;
  PadKeys held_{};                  // what the first player's pads held at the last Poll
  std::vector<PadKeys> heldByPad_;  // each pad's, in the order of pads_
  bool shared_ = false;
  PadKeyboard second_;
};

}  // namespace korvane
