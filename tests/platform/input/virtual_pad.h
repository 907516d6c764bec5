// A game pad plugged in through SDL's virtual joystick driver, for the tests of the pads and of
// the window played with one. Needs SDL's joystick subsystem running.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

namespace korvane::testing {

// A pad plugged in through SDL's virtual joystick driver. By default it says it is a game
// controller, so SDL maps its buttons and axes in SDL_GameControllerButton / Axis order.
class VirtualPad {
 public:
  explicit VirtualPad(SDL_JoystickType type = SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                      Uint16 productId = NextProductId()) {
    SDL_VirtualJoystickDesc description{};
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description.type = static_cast<Uint16>(type);
    description.naxes = SDL_CONTROLLER_AXIS_MAX;
    description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    description.vendor_id = 0x4b56;
    description.product_id = productId;
    description.name = "Korvane test pad";
    const int index = SDL_JoystickAttachVirtualEx(&description);
    joystick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    instance_ = joystick_ != nullptr ? SDL_JoystickInstanceID(joystick_) : -1;
  }
  ~VirtualPad() { Unplug(); }
  // Whether SDL plugged the pad in (SDL_GetError says why not).
  bool Plugged() const { return joystick_ != nullptr; }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  std::string Guid() const {
    char text[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick_), text, sizeof text);
    return text;
  }

  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
  }
  void Stick(int16_t x, int16_t y) {
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, x);
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, y);
  }

  // Pulls the pad out, as a cable is pulled: SDL reports it removed at the next poll.
  void Unplug() {
    if (joystick_ == nullptr) return;
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
      if (SDL_JoystickGetDeviceInstanceID(index) == instance_) SDL_JoystickDetachVirtual(index);
    }
  }

 private:
  static Uint16 NextProductId() {
    static Uint16 next = 0x0100;
    return next++;
  }

  SDL_Joystick* joystick_ = nullptr;
  SDL_JoystickID instance_ = -1;
};

// SDL's joystick subsystem, held for the test's own virtual pads (beside any pad reading of the
// code under test, which holds its own).
struct JoystickSubsystem {
  JoystickSubsystem() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    running = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
  }
  ~JoystickSubsystem() { SDL_QuitSubSystem(SDL_INIT_JOYSTICK); }
  JoystickSubsystem(const JoystickSubsystem&) = delete;
  JoystickSubsystem& operator=(const JoystickSubsystem&) = delete;
  bool running;
};

}  // namespace korvane::testing
