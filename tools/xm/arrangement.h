// Lays a section of a song (four bars of chords and a melody) over a band and its groove.
#pragma once

#include <array>
#include <string>

#include "tools/xm/song_builder.h"

namespace korvane::xm {

// The channels every song uses, and the band's instrument numbers.
enum BandChannel : int {
  kKickChannel,
  kSnareChannel,
  kHatChannel,
  kBassChannel,
  kLeadChannel,
  kEchoChannel,
  kArpChannel,
  kPadChannel0,
  kPadChannel1,
  kPadChannel2,
  kBandChannels
};

struct Band {
  uint8_t kick = 0;
  uint8_t snare = 0;
  uint8_t closedHat = 0;
  uint8_t openHat = 0;
  uint8_t bass = 0;
  uint8_t lead = 0;
  uint8_t echo = 0;  // the lead's echo, usually the lead's sound panned elsewhere
  uint8_t arp = 0;
  std::array<uint8_t, 3> pads{};
};

// The sounds that differ from song to song; the drum kit and the bass are the same in every song.
struct BandVoices {
  Instrument lead;
  Instrument echo;
  Instrument arp;
  std::array<uint8_t, 3> padBrightness{};  // the three pad voices' brightness, low to high
};

// Adds the band's instruments to the song in a fixed order: drums, bass, lead, echo, arp, pads.
Band AddBand(SongBuilder& song, BandVoices voices);

// How the band plays one bar of 16 steps (a step is one row).
struct Groove {
  std::string kick;   // 'x' hit, 'o' soft hit, '.' nothing
  std::string snare;  // the same
  std::string hats;   // 'x' / 'o' closed hat, 'O' open hat
  std::string bass;   // 'R' root, 'O' root an octave up, 'F' fifth, '^' release, '.' hold
  std::string arp;    // '0'..'2' a chord voice, '3' the first voice an octave up,
                      // 's' the whole chord as a fast arpeggio, '^' release, '.' hold
  int bassOctave = 2;
  int arpOctaveShift = 0;  // octaves added to the voices for the arpeggio
  uint8_t arpVolume = 32;
  uint8_t padVolume = 34;
  int echoDelay = 3;  // rows
  uint8_t echoVolume = 18;
};

struct Section {
  std::array<Chord, 4> bars;
  std::string melody;  // one token every two rows (32 per section); see SongBuilder::Line
  bool drums = true;
  bool bass = true;
  bool arp = true;
  bool pads = true;
  bool fill = false;  // a snare run into the next section
};

// Writes the section into a new 64-row pattern; its number, as the order table holds it.
uint8_t WriteSection(SongBuilder& song, const Band& band, const Groove& groove,
                     const Section& section);

}  // namespace korvane::xm
