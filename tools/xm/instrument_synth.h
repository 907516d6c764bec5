// Instruments for the game's songs, synthesized: leads, bass, pads, a pluck and a drum kit.
#pragma once

#include "tools/xm/xm_module.h"

namespace korvane::xm {

// Tonal instruments are tuned so that the note C-4 sounds at C-4; drums play unchanged at C-4.
Instrument SawLead(uint8_t panning);    // two slightly detuned saws, held while the key is down
Instrument PulseLead(uint8_t panning);  // a narrow pulse with a touch of chorus, bright and bouncy
Instrument ElectricPiano(uint8_t panning);  // a soft bell-like key that fades by itself
Instrument Bass();                          // saw with a sine under it, plucked
Instrument Pad(uint8_t panning);            // three detuned soft saws, slow to rise
Instrument Pluck(uint8_t panning);          // a short, hollow pluck for arpeggios
Instrument Kick();
Instrument Snare();
Instrument ClosedHat();
Instrument OpenHat();

}  // namespace korvane::xm
