// Helps write songs: notes by name, lines of notes per channel.
#include "tools/xm/song_builder.h"

#include <sstream>
#include <stdexcept>

namespace korvane::xm {

uint8_t NoteNumber(std::string_view name) {
  // Semitones above C of each natural note, indexed by the letter minus 'A'.
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  // A name needs at least a letter A to G and an octave digit.
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
  int semitone = kSemitones[name[0] - 'A'];
  size_t next = 1;
  if (name[next] == '#') {
    ++semitone;
    ++next;
  } else if (name[next] == 'b') {
    --semitone;
    ++next;
  }
  // Exactly one octave digit, 0 to 7, must end the name; "C#" or "C45" give 0.
  if (next + 1 != name.size() || name[next] < '0' || name[next] > '7') return 0;
  // "C4" gives 1 + 48 + 0 = 49, and "F#2" gives 1 + 24 + 6 = 31; "Cb0" gives 0 and "B#7" gives 97,
  // and both are rejected below.
  const int note = 1 + (name[next] - '0') * 12 + semitone;
  return (note >= 1 && note <= 96) ? static_cast<uint8_t>(note) : 0;
}

SongBuilder::SongBuilder(std::string name, uint16_t channels, uint16_t speed, uint16_t bpm) {
  module_.name = std::move(name);
  module_.channels = channels;
  module_.speed = speed;
  module_.bpm = bpm;
}

uint8_t SongBuilder::AddInstrument(Instrument instrument) {
  module_.instruments.push_back(std::move(instrument));
  // The count after the push is the new instrument's 1-based number, so the first one added is 1.
  return static_cast<uint8_t>(module_.instruments.size());
}

int SongBuilder::AddPattern(int rows) {
  module_.patterns.emplace_back(rows, module_.channels);
  return static_cast<int>(module_.patterns.size()) - 1;
}

Cell& SongBuilder::At(int pattern, int row, int channel) {
  // at() throws std::out_of_range for a pattern index that does not exist.
  return module_.patterns.at(static_cast<size_t>(pattern)).At(row, channel);
}

void SongBuilder::Line(int pattern, int channel, int firstRow, int step, uint8_t instrument,
                       std::string_view tokens) {
  // Tokens are split on whitespace, so any run of spaces separates them.
  std::istringstream words{std::string(tokens)};
  std::string token;
  int row = firstRow;
  const int rows = module_.patterns.at(static_cast<size_t>(pattern)).rows;
  while (words >> token) {
    // The check comes before the write, so a line that is too long throws rather than losing its
    // tail.
    if (row >= rows)
      throw std::out_of_range("a line runs past its pattern: " + std::string(tokens));
    Cell& cell = At(pattern, row, channel);
    if (token == "^") {
      cell = Cell{kKeyOff};
    } else if (token != ".") {
      const size_t colon = token.find(':');
      const uint8_t note = NoteNumber(token.substr(0, colon));
      if (note == 0) throw std::invalid_argument("not a note: " + token);
      uint8_t volume = 0;
      // "C5:40" gives volume 0x10 + 40 = 0x38. Without a colon the volume stays 0, which leaves
      // the volume column empty. A non-number after the colon makes std::stoi throw.
      if (colon != std::string::npos)
        volume = static_cast<uint8_t>(0x10 + std::stoi(token.substr(colon + 1)));
      cell = Cell{note, instrument, volume};
    }
    // Dots still advance the row, so they hold the rows between notes.
    row += step;
  }
}

void SongBuilder::Echo(int pattern, int from, int to, int delay, uint8_t instrument,
                       uint8_t volume) {
  const int rows = module_.patterns.at(static_cast<size_t>(pattern)).rows;
  // Starts at the last row whose echo still fits: 64 rows and delay 3 start at row 60, which
  // writes row 63. Walking backward means that when `from` equals `to`, each row is read before
  // any echo lands on it, so echoes are never echoed again.
  for (int row = rows - 1 - delay; row >= 0; --row) {
    const Cell source = At(pattern, row, from);
    if (source.note == kKeyOff) {
      At(pattern, row + delay, to) = Cell{kKeyOff};
    } else if (source.note != 0) {
      At(pattern, row + delay, to) =
          Cell{source.note, instrument, static_cast<uint8_t>(0x10 + volume)};
    }
  }
}

double SongBuilder::SecondsBeforeRepeat() const {
  double rows = 0;
  for (uint8_t entry : module_.order) rows += module_.patterns.at(entry).rows;
  // Each row lasts `speed` ticks of 2.5 / bpm seconds, so 64 rows at speed 6 and 125 BPM take 64 *
  // 6 * 2.5 / 125 = 7.68 s.
  return rows * module_.speed * 2.5 / module_.bpm;
}

}  // namespace korvane::xm
