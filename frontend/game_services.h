// Everything the game's rules use from outside: the match's services, the music, the desktop, the
// files and the background work, the timers, and where things are.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/services.h"
#include "frontend/background_work.h"
#include "frontend/one_shot_timer.h"
#include "frontend/records/record_folders.h"
#include "platform/audio/music_library.h"
#include "platform/desktop_actions.h"
#include "platform/file_store.h"
#include "platform/net/network_gate.h"
#include "platform/random_generator.h"

namespace korvane {

struct GameServices {
  RandomSource& random;  // seeded from the clock when it was made
  KeyboardState& keys;
  EffectPlayer& effects;
  TickSource& clock;
  MusicLibrary& music;
  DesktopActions& desktop;
  FileStore& files;  // the options and settings files, the history and the replays, the songs
  BackgroundWork& background;  // keeping matches on the disk
  TimerFactory makeTimer;
  // A plain wait in which nothing else happens (the pause at shut-down).
  std::function<void(int milliseconds)> wait;
  std::filesystem::path programFolder;  // Music/, Korvane.txt
  std::filesystem::path configFolder;   // Korvane.cfg and Game.cfg
  RecordFolders recordFolders;          // where the matches played are kept
  std::string commandLine;              // the arguments after the program's name, joined by blanks
  // Opens the effects' output and reads their wave files; start-up calls it once the music's
  // output is open. May be empty.
  std::function<void()> loadEffects;
  // The generator behind `random`, whose state a replay keeps instead of every draw; when null a
  // replay lists the draws.
  const UniformRandom* generator = nullptr;
  // The options file is written at shut-down; a front end that can go away without one (a page
  // closed with its tab) keeps it at every change of the player's options too.
  bool keepOptionsAtEveryChange = false;
  // The keys of a second person beside the player, who steers the far paddle in a versus match on
  // this machine; when null, that person holds no key.
  KeyboardState* secondPlayerKeys = nullptr;
  // The machine's network, for versus matches across it; when null there are none.
  NetworkGate* network = nullptr;
  // Stops the effect that is sounding; may be empty (the effect then plays out).
  std::function<void()> cutEffect = {};
};

}  // namespace korvane
