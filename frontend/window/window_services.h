// Everything the main window uses from outside: the game's services, the desktop and its folders.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/services.h"
#include "frontend/one_shot_timer.h"
#include "frontend/window/message_presenter.h"
#include "platform/audio/music_library.h"
#include "platform/desktop/desktop_actions.h"

namespace korvane {

struct WindowServices {
  RandomSource& random;  // seeded from the clock when it was made
  KeyboardState& keys;
  EffectPlayer& effects;
  TickSource& clock;
  MusicLibrary& music;
  DesktopActions& desktop;
  MessagePresenter& messages;
  // A plain wait in which no window event is handled (the point flash, the pause at unload).
  std::function<void(int milliseconds)> wait;
  std::filesystem::path programFolder;  // pictures, Music/, Korvane.txt
  std::filesystem::path configFolder;   // Korvane.cfg and Game.cfg
  std::string commandLine;              // the arguments after the program's name, joined by blanks
  // Frame-delay timers; when null the window uses its own precise QTimers.
  OneShotTimer* passTimer = nullptr;
  OneShotTimer* titleTimer = nullptr;
};

}  // namespace korvane
