// What the sound libraries say on the terminal.
#include "platform/audio/sound_messages.h"

#include <alsa/asoundlib.h>

#include <atomic>
#include <cstdio>
#include <string>

namespace korvane {

namespace {

// ALSA's error handler type is variadic; everything it is given is dropped.
void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietenSoundLibraries() {
  static const bool quietened = [] {
    snd_lib_error_set_handler(&DropAlsaMessage);
    return true;
  }();
  (void)quietened;
}

void ReportNoSoundDevice(std::string_view reason) {
  static std::atomic<bool> reported{false};
  if (reported.exchange(true)) return;
  const std::string line =
      "Korvane: no sound device (" + std::string(reason) + "); playing without sound.\n";
  std::fputs(line.c_str(), stderr);
}

}  // namespace korvane
