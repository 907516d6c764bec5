// The song instruments: synthesized drums, basses, leads, keys and pads, each with its envelopes,
// filter movement and vibrato.
#pragma once

#include <cstdint>

#include "tools/xm/xm_module.h"

namespace korvane::xm {

// Drums play as recorded at C-4; other notes pitch them (toms from one drum).
struct KickDesign {
  double startHz = 150;  // the pitch falls from here
  double endHz = 48;     // to here
  double drop = 0.035;   // seconds the fall takes (its time constant)
  double decay = 0.14;   // seconds the body takes to fall to a third
  double click = 0.4;    // loudness of the beater's click
  double drive = 1.6;    // soft clipping
};
Instrument Kick(const KickDesign& design);
Instrument Snare(double toneHz, double noiseDecay, double brightnessHz, uint32_t seed);
Instrument Clap(double decay, uint32_t seed);
Instrument ClosedHat(double decay, double brightnessHz, uint32_t seed);
Instrument OpenHat(uint32_t seed);  // looped noise shaped by its envelope
Instrument Rim();
Instrument Tom(double hz);
Instrument Shaker(uint32_t seed);
// Looped noise held while the key is down: crashes (with a volume slide) and risers.
Instrument NoiseWash(uint32_t seed);

// Tonal instruments are tuned so that the note C-4 sounds at C-4.
Instrument SuperSaw(uint8_t panning);       // three detuned saws, bright attack, delayed vibrato
Instrument ChipPulse(uint8_t panning);      // a pulse whose width keeps sweeping, chip-tune style
Instrument HollowLead(uint8_t panning);     // a soft square lead, breathy and slow to vibrate
Instrument Brass(uint8_t panning);          // a saw whose filter swells open and settles
Instrument Strings(uint8_t panning);        // a bowed ensemble, slow rise, vibrato
Instrument ElectricPiano(uint8_t panning);  // two operators: a bright bell-like strike
Instrument Bell(uint8_t panning);           // inharmonic strike that settles to a pure tone
Instrument Pluck(uint8_t panning, double brightness);  // a filter that snaps shut
Instrument Clav(uint8_t panning);                      // a narrow pulse, short and funky
Instrument AcidBass(double resonance);  // saw bass, resonant filter closing on each note
Instrument SubBass();                   // round sine bass with a little growl
Instrument ChipBass();                  // a square bass, short
Instrument SlapBass();                  // a bright popping attack over a round body
Instrument WarmPad(uint8_t panning);    // detuned saws whose filter keeps drifting, slow swell
Instrument GlassPad(uint8_t panning);   // hollow and airy, slow to come and go

}  // namespace korvane::xm
