// Notes and chords by name, and chord voicings that move as little as they can.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace korvane::xm {

// "C4" -> 49 (the XM note C-4), "F#2", "Bb3"; 0 for anything else.
uint8_t NoteNumber(std::string_view name);

struct Chord {
  int root = 0;            // pitch class, C = 0
  int bass = 0;            // pitch class of the lowest note: the root, or the note after a slash
  std::vector<int> tones;  // semitones above the root, rising, the root's 0 first
};

// "Am" -> A C E, "F#m7", "Bbmaj7", "Csus4", "G7", "Dm9", "Eb/G", "E5"; nothing for an unknown
// name.
std::optional<Chord> ParseChord(std::string_view name);

// The chord moved by `semitones`.
Chord Transposed(Chord chord, int semitones);

// `voices` notes of the chord between `low` and `high` (XM note numbers), rising, chosen to move
// as little as possible from `previous` (empty: as close together and as central as possible).
// Chords with more tones than voices leave out the fifth, then the root; chords with fewer double
// their tones an octave up.
std::vector<uint8_t> VoiceChord(const Chord& chord, int voices, uint8_t low, uint8_t high,
                                const std::vector<uint8_t>& previous);

}  // namespace korvane::xm
