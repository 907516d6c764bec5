// What the sound libraries say on the terminal: ALSA's own diagnostics are kept off it, and a
// sound device that cannot be opened is reported once, in one line.
#pragma once

#include <string_view>

namespace korvane {

// Keeps ALSA's diagnostics (a screenful when there is no sound card) off the terminal. Once per
// process; harmless to call again.
void QuietenSoundLibraries();

// "Korvane: no sound device (<reason>); playing without sound." on the standard error, the first
// time only.
void ReportNoSoundDevice(std::string_view reason);

}  // namespace korvane
