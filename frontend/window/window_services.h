// Everything the window uses from outside: the game's services, the desktop and its folders.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/services.h"
#include "frontend/one_shot_timer.h"
#include "frontend/pointer/pointer_steering.h"
#include "frontend/records/record_folders.h"
#include "frontend/window/message_presenter.h"
#include "platform/audio/music_library.h"
#include "platform/desktop_actions.h"
#include "platform/file_store.h"
#include "platform/input/gamepad_input.h"
#include "platform/net/network_gate.h"
#include "platform/random_generator.h"

namespace korvane {

struct WindowServices {
  RandomSource& random;  // seeded from the clock when it was made
  KeyboardState& keys;
  EffectPlayer& effects;
  TickSource& clock;
  MusicLibrary& music;
  DesktopActions& desktop;
  MessagePresenter& messages;
  FileStore& files;  // the options and settings files, the history and the replays, the songs
  // A plain wait in which no window event is handled (the point flash, the pause at shut-down).
  std::function<void(int milliseconds)> wait;
  std::filesystem::path programFolder;  // pictures, Music/, Korvane.txt
  std::filesystem::path configFolder;   // Korvane.cfg and Game.cfg
  std::string commandLine;              // the arguments after the program's name, joined by blanks
  // Opens the effects' output and reads their wave files; start-up calls it once the music's
  // output is open. May be empty.
  std::function<void()> loadEffects;
  // When empty the game runs by precise QTimers.
  TimerFactory makeTimer;
  // Where the window's size, full screen and scale mode are kept; empty: they are not kept.
  std::filesystem::path viewSettingsFile;
  // The generator behind `random`, whose state a replay keeps instead of every draw; when null a
  // replay lists the draws.
  const UniformRandom* generator = nullptr;
  // Where the matches played are kept: the history file and the replays folder.
  RecordFolders recordFolders;
  // The game pads, whose keys `keys` already counts; the window reads them while it is active and
  // acts on their Start and Back. May be null.
  GamepadInput* pads = nullptr;
  // The mouse and the fingers over the court, whose keys `keys` already counts; the window tells it
  // what happens over the court view and when the player's match runs. May be null.
  PointerSteering* pointer = nullptr;
  // The second player's keys beside the player (their own keys and, while a versus match beside
  // the player runs, the second player's pad); may be null.
  KeyboardState* secondPlayerKeys = nullptr;
  // The machine's network, for versus matches across it; may be null.
  NetworkGate* network = nullptr;
  // Stops the effect that is sounding; may be empty.
  std::function<void()> cutEffect = {};
};

// The factory itself, or one of precise QTimers when it is empty.
TimerFactory WindowTimers(TimerFactory factory);

}  // namespace korvane
