// Writes a song section by section into one score, cut into a module at the end.
#include "tools/xm/arranger.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace korvane::xm {
namespace {

constexpr uint16_t kSpeed = 6;  // ticks a row: four rows make a beat at the module's tempo

// Clamps to 0..64 before adding the volume-column offset, so soft levels such as volume * 3 / 5
// and levels typed into melody tokens always give a byte from 0x10 to 0x50.
uint8_t Volume(int volume) {
  return static_cast<uint8_t>(0x10 + std::clamp(volume, 0, 64));
}

std::string WithoutBlanks(std::string_view line) {
  std::string kept;
  for (char c : line) {
    if (c != ' ') kept += c;
  }
  return kept;
}

std::vector<std::string> Words(std::string_view text) {
  std::istringstream stream{std::string(text)};
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// The first note at or above `floor` with this pitch class.
uint8_t NoteAtOrAbove(uint8_t floor, int pitchClass) {
  // Note numbers start at 1, so (note - 1) % 12 is the pitch class: floor 5 (class 4) with class 2
  // steps up (2 - 4 + 12) % 12 = 10 to note 15.
  const int below = (floor - 1) % 12;
  return static_cast<uint8_t>(floor + (pitchClass - below + 12) % 12);
}

// The first note above `note` with this pitch class.
uint8_t NoteAbove(uint8_t note, int pitchClass) {
  // A distance of 0 becomes a full octave, so the result is always strictly higher: note 13 with
  // class 0 gives 25.
  const int up = (pitchClass - (note - 1) % 12 + 12) % 12;
  return static_cast<uint8_t>(note + (up == 0 ? 12 : up));
}

// The chord's tone among `wanted` (semitones above its root), or `otherwise`.
int ToneOf(const Chord& chord, std::initializer_list<int> wanted, int otherwise) {
  // The first wanted tone the chord contains wins, so the list is an order of preference.
  for (int tone : wanted) {
    if (std::find(chord.tones.begin(), chord.tones.end(), tone) != chord.tones.end()) return tone;
  }
  return otherwise;
}

}  // namespace

Arranger::Arranger(std::string name, uint16_t bpm) {
  module_.name = std::move(name);
  module_.speed = kSpeed;
  module_.bpm = bpm;
  SetPadRange("F3", "E5");
  SetBassFloor("E1");
}

// Instrument numbers are 1-based, the count after adding, so 0 is left to mean no instrument in a
// cell.
uint8_t Arranger::AddInstrument(Instrument instrument) {
  module_.instruments.push_back(std::move(instrument));
  return static_cast<uint8_t>(module_.instruments.size());
}

void Arranger::SetPadRange(std::string_view low, std::string_view high) {
  padLow_ = NoteNumber(low);
  padHigh_ = NoteNumber(high);
  // The range must span more than an octave, and a 0 from NoteNumber means the name did not parse.
  if (padLow_ == 0 || padHigh_ <= padLow_ + 12) throw std::invalid_argument("bad pad range");
}

void Arranger::SetBassFloor(std::string_view lowest) {
  bassFloor_ = NoteNumber(lowest);
  if (bassFloor_ == 0) throw std::invalid_argument("bad bass floor");
}

const Arranger::SectionSpan& Arranger::Current() const {
  if (sections_.empty()) throw std::logic_error("no section started");
  return sections_.back();
}

// Chord words are separated by whitespace and reused in turn when bars outnumber them; commas
// share one bar evenly, so "C,G" gives each chord half. All are parsed before the score grows.
void Arranger::Section(int bars, std::string_view chords, int transpose) {
  const std::vector<std::string> names = Words(chords);
  if (bars < 1 || names.empty()) throw std::invalid_argument("a section needs bars and chords");
  // Each bar's chords, read before anything is written.
  std::vector<std::vector<Chord>> barChords;
  for (const std::string& name : names) {
    std::vector<Chord> shares;
    std::string share;
    for (std::istringstream parts(name); std::getline(parts, share, ',');) {
      const auto chord = ParseChord(share);
      if (!chord) throw std::invalid_argument("not a chord: " + share);
      shares.push_back(Transposed(*chord, transpose));
    }
    if (shares.empty() || kRowsPerBar % static_cast<int>(shares.size()) != 0)
      throw std::invalid_argument("a bar cannot share out its chords: " + name);
    barChords.push_back(std::move(shares));
  }
  const int firstRow = score_.Rows();
  score_.Extend(bars * kRowsPerBar);
  sections_.push_back({firstRow, bars * kRowsPerBar, transpose});
  for (int bar = 0; bar < bars; ++bar) {
    const std::vector<Chord>& shares = barChords[static_cast<size_t>(bar) % barChords.size()];
    const int rowsEach = kRowsPerBar / static_cast<int>(shares.size());
    for (int row = 0; row < kRowsPerBar; ++row) {
      // harmony_ gets one entry per score row, so its index is the absolute row that BassNote,
      // Pads, Stabs and Arp look up.
      Harmony here{shares[static_cast<size_t>(row / rowsEach)], {}, false};
      // A voicing is chosen, from the one just before, at each chord's first row and the score's
      // first row; change marks those rows even when a chord repeats.
      if (row % rowsEach == 0 || harmony_.empty()) {
        const std::vector<uint8_t> previous =
            harmony_.empty() ? std::vector<uint8_t>{} : harmony_.back().voicing;
        here.voicing = VoiceChord(here.chord, 3, padLow_, padHigh_, previous);
        here.change = true;
      } else {
        here.voicing = harmony_.back().voicing;
      }
      harmony_.push_back(std::move(here));
    }
  }
  // Queued before this section's parts, so any part striking the section's first row overwrites
  // this key-off when Finish runs the steps in call order.
  Then([this, firstRow] {
    for (Part part : {kBass, kLead, kAnswer, kArp, kPad0, kPad1, kPad2, kEffects})
      score_.At(firstRow, part) = Cell{kKeyOff};
  });
}

void Arranger::Drums(std::array<std::string_view, 4> lines) {
  const SectionSpan section = Current();
  std::array<std::string, 4> kept;
  for (size_t i = 0; i < 4; ++i) kept[i] = WithoutBlanks(lines[i]);
  // Part writing waits until Finish, so an unknown drum symbol throws there rather than here; the
  // step keeps its own copies of the lines.
  Then([this, section, kept] {
    for (size_t i = 0; i < 4; ++i) {
      const std::string& line = kept[i];
      if (line.empty()) continue;
      for (int row = 0; row < section.rows; ++row) {
        // Each line repeats over the section, so a 16-symbol line plays once per 16 rows; an empty
        // line leaves its channel alone.
        const char symbol = line[static_cast<size_t>(row) % line.size()];
        if (symbol == '.') continue;
        const auto hit = kit_.find(symbol);
        if (hit == kit_.end()) throw std::invalid_argument(std::string("no drum ") + symbol);
        score_.At(section.firstRow + row, kKick + static_cast<int>(i)) =
            Cell{hit->second.note, hit->second.instrument, Volume(hit->second.volume),
                 hit->second.effect, hit->second.param};
      }
    }
  });
}

void Arranger::Fill(std::array<std::string_view, 4> lines) {
  const SectionSpan section = Current();
  std::array<std::string, 4> kept;
  size_t longest = 0;
  for (size_t i = 0; i < 4; ++i) {
    kept[i] = WithoutBlanks(lines[i]);
    longest = std::max(longest, kept[i].size());
  }
  // The fill is right-aligned to the section's end by its longest line: six symbols in a 64-row
  // section starting at row 0 cover rows 58 to 63.
  const int first = section.firstRow + section.rows - static_cast<int>(longest);
  if (first < section.firstRow) throw std::invalid_argument("a fill is longer than its section");
  Then([this, first, longest, kept] {
    for (size_t i = 0; i < 4; ++i) {
      if (kept[i].empty()) continue;
      const int channel = kKick + static_cast<int>(i);
      for (size_t step = 0; step < longest; ++step) {
        Cell& cell = score_.At(first + static_cast<int>(step), channel);
        // Every fill row is cleared on each channel that has a line, so shorter lines leave
        // silence after their last symbol and earlier drum steps there vanish.
        cell = Cell{};
        if (step >= kept[i].size() || kept[i][step] == '.') continue;
        const auto hit = kit_.find(kept[i][step]);
        if (hit == kit_.end()) throw std::invalid_argument(std::string("no drum ") + kept[i][step]);
        cell = Cell{hit->second.note, hit->second.instrument, Volume(hit->second.volume),
                    hit->second.effect, hit->second.param};
      }
    }
  });
}

uint8_t Arranger::BassNote(int row, char symbol) const {
  const Chord& chord = harmony_[static_cast<size_t>(row)].chord;
  // The bass note is the chord's bass pitch class at or above the floor, so a slash chord's bass
  // is played rather than its root.
  const uint8_t bass = NoteAtOrAbove(bassFloor_, chord.bass);
  const auto above = [&](int tone) { return NoteAbove(bass, (chord.root + tone) % 12); };
  switch (symbol) {
    case 'R':
      return bass;
    case 'O':
      return static_cast<uint8_t>(bass + 12);
    case 'F':
      // The fifth above the bass, preferring 7, then 6, then 8 semitones above the root, or 7 if
      // the chord has none.
      return above(ToneOf(chord, {7, 6, 8}, 7));
    case 'L':
      return static_cast<uint8_t>(above(ToneOf(chord, {7, 6, 8}, 7)) - 12);
    case 'T':
      return above(ToneOf(chord, {4, 3, 5, 2}, 4));
    case 'S':
      // A seventh only for chords of four or more tones, where a fallback of 12 gives the root
      // above the bass; triads get the bass an octave up.
      return chord.tones.size() > 3 ? above(ToneOf(chord, {10, 11, 9}, 12))
                                    : static_cast<uint8_t>(bass + 12);
    case 'A': {
      // Approach note: searches forward for the next chord change and plays a semitone under that
      // chord's bass; past the last row the index wraps to row 0.
      int next = row + 1;
      while (next < static_cast<int>(harmony_.size()) &&
             !harmony_[static_cast<size_t>(next)].change)
        ++next;
      const Chord& coming = harmony_[static_cast<size_t>(next) % harmony_.size()].chord;
      return static_cast<uint8_t>(NoteAtOrAbove(bassFloor_, coming.bass) - 1);
    }
    default:
      throw std::invalid_argument(std::string("not a bass symbol: ") + symbol);
  }
}

void Arranger::Bass(uint8_t instrument, std::string_view figure, uint8_t volume) {
  const SectionSpan section = Current();
  const std::string kept = WithoutBlanks(figure);
  if (kept.empty()) throw std::invalid_argument("an empty bass figure");
  Then([this, section, kept, instrument, volume] {
    for (int row = 0; row < section.rows; ++row) {
      const char symbol = kept[static_cast<size_t>(row) % kept.size()];
      const int at = section.firstRow + row;
      if (symbol == '.') continue;
      if (symbol == '^') {
        score_.At(at, kBass) = Cell{kKeyOff};
        continue;
      }
      // Lower-case symbols play at three fifths of the volume, e.g. 50 becomes 30, and are looked
      // up in upper case.
      const bool soft = std::islower(static_cast<unsigned char>(symbol)) != 0;
      const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(symbol)));
      score_.At(at, kBass) =
          Cell{BassNote(at, upper), instrument, Volume(soft ? volume * 3 / 5 : volume)};
    }
  });
}

void Arranger::Pads(uint8_t instrument, uint8_t volume) {
  const SectionSpan section = Current();
  Then([this, section, instrument, volume] {
    for (int row = 0; row < section.rows; ++row) {
      const int at = section.firstRow + row;
      const Harmony& here = harmony_[static_cast<size_t>(at)];
      // Row 0 always strikes all three voices, since the section's opening key-off released them;
      // later only chord changes strike, and only voices whose note moved.
      if (row != 0 && !here.change) continue;
      for (size_t v = 0; v < 3; ++v) {
        // A voice that keeps its note is held rather than struck again.
        if (row != 0 && harmony_[static_cast<size_t>(at - 1)].voicing[v] == here.voicing[v])
          continue;
        score_.At(at, kPad0 + static_cast<int>(v)) =
            Cell{here.voicing[v], instrument, Volume(volume), fx::kPanning, padPanning_[v]};
      }
    }
  });
}

// Stabs share the three pad channels with Pads; whichever step was queued later wins on rows both
// write.
void Arranger::Stabs(uint8_t instrument, std::string_view figure, uint8_t volume) {
  const SectionSpan section = Current();
  const std::string kept = WithoutBlanks(figure);
  if (kept.empty()) throw std::invalid_argument("an empty stab figure");
  Then([this, section, kept, instrument, volume] {
    for (int row = 0; row < section.rows; ++row) {
      const char symbol = kept[static_cast<size_t>(row) % kept.size()];
      const int at = section.firstRow + row;
      if (symbol == '.') continue;
      const Harmony& here = harmony_[static_cast<size_t>(at)];
      for (size_t v = 0; v < 3; ++v) {
        Cell& cell = score_.At(at, kPad0 + static_cast<int>(v));
        if (symbol == '^') {
          cell = Cell{kKeyOff};
        } else {
          const int loudness = symbol == 'o' ? volume * 3 / 5 : volume;
          cell = Cell{here.voicing[v], instrument, Volume(loudness), fx::kPanning, padPanning_[v]};
        }
      }
    }
  });
}

void Arranger::Arp(uint8_t instrument, std::string_view figure, uint8_t volume, int octaves) {
  const SectionSpan section = Current();
  const std::string kept = WithoutBlanks(figure);
  if (kept.empty()) throw std::invalid_argument("an empty arpeggio figure");
  Then([this, section, kept, instrument, volume, octaves] {
    for (int row = 0; row < section.rows; ++row) {
      const char symbol = kept[static_cast<size_t>(row) % kept.size()];
      const int at = section.firstRow + row;
      const std::vector<uint8_t>& voices = harmony_[static_cast<size_t>(at)].voicing;
      Cell& cell = score_.At(at, kArp);
      if (symbol == '.') continue;
      if (symbol == '^') {
        cell = Cell{kKeyOff};
      } else if (symbol >= '0' && symbol <= '5') {
        // '0' to '5' pick voice index mod 3, and '3' to '5' add an octave, so '4' is the second
        // voice 12 semitones up.
        const int index = (symbol - '0') % 3;
        const int up = symbol >= '3' ? 12 : 0;
        cell = Cell{static_cast<uint8_t>(voices[static_cast<size_t>(index)] + up + 12 * octaves),
                    instrument, Volume(volume)};
      } else if (symbol == 's') {
        // Gaps are capped at 15 so each fits one nibble; voices 4 and 7 above the first give
        // parameter 0x47.
        const int x = std::min(voices[1] - voices[0], 15);
        const int y = std::min(voices[2] - voices[0], 15);
        cell = Cell{static_cast<uint8_t>(voices[0] + 12 * octaves), instrument, Volume(volume),
                    fx::kArpeggio, static_cast<uint8_t>((x << 4) | y)};
      } else {
        throw std::invalid_argument(std::string("not an arpeggio symbol: ") + symbol);
      }
    }
  });
}

void Arranger::Melody(Part part, const Voice& voice, int step, std::string_view tokens, int shift) {
  const SectionSpan section = Current();
  const std::vector<std::string> words = Words(tokens);
  if (step < 1) throw std::invalid_argument("a melody step is at least one row");
  if (static_cast<int>(words.size()) * step > section.rows)
    throw std::out_of_range("a melody runs past its section: " + std::string(tokens));
  Then([this, section, words, part, voice, step, shift] {
    for (size_t i = 0; i < words.size(); ++i) {
      const std::string& word = words[i];
      const int at = section.firstRow + static_cast<int>(i) * step;
      if (word == ".") continue;
      if (word == "^") {
        score_.At(at, part) = Cell{kKeyOff};
        continue;
      }
      if (word == "~") {
        for (int r = 0; r < step; ++r) score_.At(at + r, part) = Cell{0, 0, 0, fx::kVibrato, 0};
        continue;
      }
      // A note word is a name with optional suffixes: ":40" sets the level, '~' adds vibrato and
      // '/' a tone slide, '~' winning; "E4:40~" works because stoi stops at the '~'.
      const size_t end = word.find_first_of(":~/");
      const uint8_t note = NoteNumber(word.substr(0, end));
      if (note == 0) throw std::invalid_argument("not a note: " + word);
      const int moved = note + section.transpose + shift;
      // Section transpose and shift must leave the note within 1..96, so a note of 90 shifted by
      // 12 throws.
      if (moved < 1 || moved > 96) throw std::out_of_range("a note moved out of range: " + word);
      int volume = voice.volume;
      const size_t colon = word.find(':');
      if (colon != std::string::npos) volume = std::stoi(word.substr(colon + 1));
      Cell cell{static_cast<uint8_t>(moved), voice.instrument, Volume(volume)};
      uint8_t effect = 0, param = 0;
      if (word.find('~') != std::string::npos) {
        effect = fx::kVibrato;
        param = voice.vibrato;
      } else if (word.find('/') != std::string::npos) {
        effect = fx::kTonePortamento;
        param = voice.slide;
      }
      cell.effect = effect;
      cell.param = param;
      score_.At(at, part) = cell;
      // A vibrato or slide is repeated with parameter 0 on the step's remaining rows, so it
      // continues until the next word.
      for (int r = 1; r < step && effect != 0; ++r)
        score_.At(at + r, part) = Cell{0, 0, 0, effect, 0};
    }
  });
}

void Arranger::Crash(uint8_t instrument, int row, uint8_t volume, uint8_t fade) {
  const SectionSpan section = Current();
  if (row < 0 || row >= section.rows || fade == 0 || fade > 15)
    throw std::out_of_range("a crash outside its section, or no fade");
  Then([this, section, instrument, row, volume, fade] {
    const int first = section.firstRow + row;
    // Rows the fade needs to reach zero, rounded up, losing fade units on each of kSpeed - 1 ticks
    // a row: volume 64, fade 4 give (64 + 19) / 20 = 4.
    const int rows = (volume + (kSpeed - 1) * fade - 1) / ((kSpeed - 1) * fade);
    score_.At(first, kEffects) =
        Cell{NoteNumber("C4"), instrument, Volume(volume), fx::kVolumeSlide, fade};
    for (int r = 1; r <= rows && first + r < section.firstRow + section.rows; ++r)
      score_.At(first + r, kEffects) = Cell{0, 0, 0, fx::kVolumeSlide, 0};
  });
}

void Arranger::Riser(uint8_t instrument, int rows, uint8_t volume) {
  const SectionSpan section = Current();
  if (rows < 2 || rows > section.rows) throw std::out_of_range("a riser longer than its section");
  Then([this, section, instrument, rows, volume] {
    const int first = section.firstRow + section.rows - rows;
    constexpr int kStartVolume = 4;
    constexpr double kSemitones = 24.0;
    // Level gained per row, rounded up: volume 64 over 16 rows gives (60 + 14) / 15 = 4.
    const int climb = std::clamp((volume - kStartVolume + rows - 2) / (rows - 1), 1, 15);
    // Slide units per tick so that rows × (kSpeed - 1) ticks climb 24 semitones at 16 units each;
    // 16 rows give 384 / 80 = 4.8, rounded to 5.
    const auto slide = static_cast<uint8_t>(
        std::clamp(std::lround(16.0 * kSemitones / (rows * (kSpeed - 1))), 1L, 255L));
    score_.At(first, kEffects) =
        Cell{NoteNumber("C3"), instrument, Volume(kStartVolume), fx::kSlideUp, slide};
    int reached = kStartVolume;
    for (int r = 1; r < rows; ++r) {
      // Once the level has reached the target volume, later rows leave the volume column empty and
      // only the pitch slide goes on.
      const bool louder = reached < volume;
      reached += climb;
      // Volume column 0x9x: a fine slide up by x once in the row.
      score_.At(first + r, kEffects) =
          Cell{0, 0, static_cast<uint8_t>(louder ? 0x90 + climb : 0), fx::kSlideUp, 0};
    }
  });
}

void Arranger::Echo(Part from, Part to, int delay, int percent, uint8_t panning,
                    uint8_t instrument) {
  if (delay < 1 || percent < 1 || percent > 100) throw std::invalid_argument("bad echo");
  echoes_.push_back({from, to, delay, percent, panning, instrument});
}

void Arranger::WriteEcho(const EchoRule& rule) {
  // Rows whose echo would fall past the score's end are dropped, not wrapped; rows with nothing in
  // the source leave the echo channel as it was.
  for (int row = 0; row + rule.delay < score_.Rows(); ++row) {
    const Cell& source = score_.At(row, rule.from);
    Cell& echo = score_.At(row + rule.delay, rule.to);
    if (source.note == kKeyOff) {
      echo = Cell{kKeyOff};
    } else if (source.note != 0) {
      // A source without a set-volume byte counts as full level 64; 0x40 at 50% becomes 48 × 50 /
      // 100 = 24.
      const int volume = source.volume >= 0x10 && source.volume <= 0x50 ? source.volume - 0x10 : 64;
      // Instrument 0 in the rule reuses the source's. Effects are copied too, so a swing delay set
      // before echoes is kept.
      echo = Cell{source.note, rule.instrument != 0 ? rule.instrument : source.instrument,
                  Volume(volume * rule.percent / 100), source.effect, source.param};
      // A struck note takes the echo's place in the stereo field (a slide keeps the place the
      // last struck note set).
      if (rule.panning != 0 && source.effect != fx::kTonePortamento) {
        echo.effect = fx::kPanning;
        echo.param = rule.panning;
      }
    } else if (source.effect != 0) {
      echo = Cell{0, 0, 0, source.effect, source.param};
    }
  }
}

void Arranger::WriteSwing() {
  if (swing_ <= 0) return;
  // Every odd row, the second of each pair, gets a note delay of swing_ ticks, capped at 15 for
  // the nibble; notes already carrying an effect keep their timing.
  for (int row = 1; row < score_.Rows(); row += 2) {
    for (int channel = 0; channel < kParts; ++channel) {
      Cell& cell = score_.At(row, channel);
      if (cell.note != 0 && cell.note != kKeyOff && cell.effect == 0 && cell.param == 0) {
        cell.effect = fx::kExtended;
        cell.param = static_cast<uint8_t>(0xD0 | std::min(swing_, 15));
      }
    }
  }
}

Module Arranger::Finish() {
  // Queued steps run in the order the calls were made, then swing, then echoes, so echoes copy
  // swung notes.
  for (const auto& step : steps_) step();
  steps_.clear();
  WriteSwing();
  for (const EchoRule& rule : echoes_) WriteEcho(rule);
  // The song's level is set again each time it starts over.
  bool placed = false;
  // The global volume goes on the first of these channels whose row 0 has no effect; if none is
  // free Finish throws.
  for (Part channel : {kEffects, kAnswerEcho, kLeadEcho, kPerc, kHats}) {
    Cell& first = score_.At(0, channel);
    if (first.effect == 0 && first.param == 0) {
      first.effect = fx::kGlobalVolume;
      first.param = static_cast<uint8_t>(mixVolume_);
      placed = true;
      break;
    }
  }
  if (!placed) throw std::logic_error("no room for the song's level on its first row");
  CutIntoPatterns(score_, 4 * kRowsPerBar, module_);
  return module_;
}

double Arranger::SecondsBeforeRepeat() const {
  // A tick lasts 2.5 / bpm seconds, so 128 rows at speed 6 and 120 bpm take 128 × 6 × 2.5 / 120 =
  // 16 seconds.
  return score_.Rows() * kSpeed * 2.5 / module_.bpm;
}

}  // namespace korvane::xm
