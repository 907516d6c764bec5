// Helps write songs: notes by name, lines of notes per channel, and sections laid over chords.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "tools/xm/xm_module.h"

namespace korvane::xm {

// "C4" -> 49 (C-4), "F#2", "Bb3"; 0 for anything else.
uint8_t NoteNumber(std::string_view name);

class SongBuilder {
 public:
  SongBuilder(std::string name, uint16_t channels, uint16_t speed, uint16_t bpm);

  // Adds an instrument; its number for the cells (1-based).
  uint8_t AddInstrument(Instrument instrument);
  // Adds an empty pattern; its index.
  int AddPattern(int rows = 64);

  // Writes one token every `step` rows from `firstRow` on, into one channel: "C5" a note, "C5:40" a
  // note at volume 40, "^" a key-off, "." nothing.
  void Line(int pattern, int channel, int firstRow, int step, uint8_t instrument,
            std::string_view tokens);
  // Copies a channel's notes `delay` rows later into another channel, at `volume` with
  // `instrument`.
  void Echo(int pattern, int from, int to, int delay, uint8_t instrument, uint8_t volume);
  Cell& At(int pattern, int row, int channel);

  void SetOrder(std::vector<uint8_t> order) { module_.order = std::move(order); }
  const Module& Result() const { return module_; }
  // Seconds the order table takes to play once (speed and tempo as set in the header).
  double SecondsBeforeRepeat() const;

 private:
  Module module_;
};

// A chord of a section's bar: the bass root (a note name without octave, such as "A" or "Bb") and
// three voices for pads and arpeggios.
struct Chord {
  std::string root;
  std::array<std::string, 3> voices;
};

}  // namespace korvane::xm
