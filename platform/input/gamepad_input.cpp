// Game pads through SDL2's game controller API, read as keys of play and Start and Back presses.
#include "platform/input/gamepad_input.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

namespace korvane {

namespace {

bool Pressed(SDL_GameController* pad, SDL_GameControllerButton button) {
  return SDL_GameControllerGetButton(pad, button) != 0;
}

PadSnapshot SnapshotOf(SDL_GameController* pad) {
  PadSnapshot snapshot;
  snapshot.dpadLeft = Pressed(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  snapshot.dpadRight = Pressed(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  snapshot.dpadUp = Pressed(pad, SDL_CONTROLLER_BUTTON_DPAD_UP);
  snapshot.dpadDown = Pressed(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  snapshot.south = Pressed(pad, SDL_CONTROLLER_BUTTON_A);
  snapshot.east = Pressed(pad, SDL_CONTROLLER_BUTTON_B);
  snapshot.leftShoulder = Pressed(pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  snapshot.rightShoulder = Pressed(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  snapshot.stickX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
  snapshot.stickY = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
  return snapshot;
}

std::optional<PadCommand> CommandOf(uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_START:
      return PadCommand::Start;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadCommand::Back;
    default:
      return std::nullopt;
  }
}

}  // namespace

GamepadInput::GamepadInput() {
  second_.ignored = &ignored_;
  // The subsystem brings up SDL's event queue, which would otherwise take SIGINT and SIGTERM over
  // and turn them into quit events nobody reads: the program handles its signals itself.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  available_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  // The pads already plugged in arrive as "added" events at the first Poll, like later ones.
}

GamepadInput::~GamepadInput() {
  if (!available_) return;
  for (const int32_t instance : pads_)
    SDL_GameControllerClose(SDL_GameControllerFromInstanceID(instance));
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::vector<PadCommand> GamepadInput::Poll() {
  std::vector<PadCommand> commands;
  if (!available_) return commands;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_CONTROLLERDEVICEADDED:
        OpenPadAt(event.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        ClosePad(event.cdevice.which);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
        if (const auto command = CommandOf(event.cbutton.button); command && !ignored_) {
          commands.push_back(*command);
        }
        break;
      default:
        break;
    }
  }
  ReadHeldKeys();
  return commands;
}

bool GamepadInput::IsHeld(PlayKey key) const {
  return !ignored_ && Holds(held_, key);
}

void GamepadInput::OpenPadAt(int deviceIndex) {
  const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  const bool open = std::find(pads_.begin(), pads_.end(), instance) != pads_.end();
  if (instance < 0 || open) return;
  if (SDL_GameControllerOpen(deviceIndex) == nullptr) return;
  pads_.push_back(instance);
}

// What the pad held goes with it at the end of the Poll.
void GamepadInput::ClosePad(int32_t instance) {
  const auto pad = std::find(pads_.begin(), pads_.end(), instance);
  if (pad == pads_.end()) return;
  SDL_GameControllerClose(SDL_GameControllerFromInstanceID(instance));
  pads_.erase(pad);
}

void GamepadInput::ReadHeldKeys() {
  heldByPad_.clear();
  for (const int32_t instance : pads_) {
    SDL_GameController* controller = SDL_GameControllerFromInstanceID(instance);
    heldByPad_.push_back(controller == nullptr ? PadKeys{} : HeldKeysFor(SnapshotOf(controller)));
  }
  ShareHeldKeys();
}

void GamepadInput::SetSharedByTwo(bool shared) {
  shared_ = shared;
  ShareHeldKeys();
}

void GamepadInput::ShareHeldKeys() {
  held_ = {};
  second_.held = {};
  for (std::size_t pad = 0; pad < heldByPad_.size(); ++pad) {
    const PadOwner owner = OwnerOfPad(pad, heldByPad_.size(), shared_);
    if (owner == PadOwner::Nobody) continue;
    PadKeys& keys = owner == PadOwner::FirstPlayer ? held_ : second_.held;
    for (std::size_t key = 0; key < keys.size(); ++key)
      keys[key] = keys[key] || heldByPad_[pad][key];
  }
}

}  // namespace korvane
