// Notes and chords by name, and chord voicings that move as little as they can.
#include "tools/xm/harmony.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

namespace korvane::xm {
namespace {

// The pitch class of a note letter with an optional '#' or 'b'; the characters used.
std::optional<std::pair<int, size_t>> PitchClass(std::string_view name) {
  // Semitones above C for each letter, indexed by the letter minus 'A'.
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.empty() || name[0] < 'A' || name[0] > 'G') return std::nullopt;
  int pitch = kSemitones[name[0] - 'A'];
  size_t used = 1;
  if (name.size() > 1 && name[1] == '#') {
    ++pitch;
    ++used;
  } else if (name.size() > 1 && name[1] == 'b') {
    --pitch;
    ++used;
  }
  // Adding 12 before the modulo keeps flats of C in range: 0 - 1 + 12 = 11, the class of B. The
  // count of characters used tells NoteNumber where the octave digit sits.
  return std::pair{(pitch + 12) % 12, used};
}

struct Quality {
  std::string_view suffix;
  std::vector<int> tones;
};

// Suffixes are matched whole, so "m7" never matches the "m" entry; tones above 11, such as 14, are
// ninths and are folded to pitch classes only when voiced.
const std::vector<Quality>& Qualities() {
  static const std::vector<Quality> kQualities = {
      {"", {0, 4, 7}},
      {"m", {0, 3, 7}},
      {"5", {0, 7}},
      {"7", {0, 4, 7, 10}},
      {"m7", {0, 3, 7, 10}},
      {"maj7", {0, 4, 7, 11}},
      {"6", {0, 4, 7, 9}},
      {"m6", {0, 3, 7, 9}},
      {"9", {0, 4, 7, 10, 14}},
      {"m9", {0, 3, 7, 10, 14}},
      {"maj9", {0, 4, 7, 11, 14}},
      {"add9", {0, 4, 7, 14}},
      {"madd9", {0, 3, 7, 14}},
      {"sus2", {0, 2, 7}},
      {"sus4", {0, 5, 7}},
      {"7sus4", {0, 5, 7, 10}},
      {"dim", {0, 3, 6}},
      {"m7b5", {0, 3, 6, 10}},
      {"aug", {0, 4, 8}},
      {"mmaj7", {0, 3, 7, 11}},
  };
  return kQualities;
}

// The pitch classes to voice, most important last to go: fifth, then root, are dropped first.
std::vector<int> TonesToVoice(const Chord& chord, int voices) {
  std::vector<int> tones;
  for (int tone : chord.tones) tones.push_back((chord.root + tone) % 12);
  const int fifth = (chord.root + 7) % 12;
  // For G9 in three voices the classes are 7 11 2 5 9: the fifth 2 goes, then the root 7, leaving
  // 11 5 9. Each removal is tried only while tones still outnumber voices.
  for (int dropped : {fifth, chord.root}) {
    if (static_cast<int>(tones.size()) <= voices) break;
    const auto found = std::find(tones.begin(), tones.end(), dropped);
    if (found != tones.end()) tones.erase(found);
  }
  while (static_cast<int>(tones.size()) > voices) tones.pop_back();
  // Too few tones repeat from the front: C5 in three voices gives 0 7 0. Because VoiceChord
  // rejects equal notes, the repeat lands in another octave.
  for (size_t i = 0; static_cast<int>(tones.size()) < voices; ++i) tones.push_back(tones[i]);
  return tones;
}

}  // namespace

uint8_t NoteNumber(std::string_view name) {
  const auto pitch = PitchClass(name);
  // The name must be a pitch class followed by exactly one character, the octave digit 0..7.
  if (!pitch || pitch->second + 1 != name.size()) return 0;
  const char octave = name[pitch->second];
  if (octave < '0' || octave > '7') return 0;
  // The letter's own octave: Cb4 is B3 and B#3 is C4.
  int semitone = pitch->first;
  if (name[0] == 'C' && name[1] == 'b') semitone -= 12;
  if (name[0] == 'B' && name[1] == '#') semitone += 12;
  // Note 1 is C-0. For Cb4, 11 - 12 = -1 gives 1 + 48 - 1 = 48, which is B3; for B#3, 0 + 12 gives
  // 1 + 36 + 12 = 49, which is C4.
  const int note = 1 + (octave - '0') * 12 + semitone;
  // B#7 reaches 97 and Cb0 reaches 0, so both return 0.
  return (note >= 1 && note <= 96) ? static_cast<uint8_t>(note) : 0;
}

std::optional<Chord> ParseChord(std::string_view name) {
  const size_t slash = name.find('/');
  const std::string_view head = name.substr(0, slash);
  const auto root = PitchClass(head);
  if (!root) return std::nullopt;
  const std::string_view suffix = head.substr(root->second);
  for (const Quality& quality : Qualities()) {
    if (quality.suffix != suffix) continue;
    Chord chord{root->first, root->first, quality.tones};
    if (slash != std::string_view::npos) {
      const std::string_view bassName = name.substr(slash + 1);
      const auto bass = PitchClass(bassName);
      // The bass must be a bare pitch class, so "C/G7" fails.
      if (!bass || bass->second != bassName.size()) return std::nullopt;
      chord.bass = bass->first;
    }
    return chord;
  }
  return std::nullopt;
}

Chord Transposed(Chord chord, int semitones) {
  // The double modulo keeps negative moves in 0..11: D (2) moved down 5 gives -3 % 12 = -3, then
  // 9, which is A.
  chord.root = ((chord.root + semitones) % 12 + 12) % 12;
  chord.bass = ((chord.bass + semitones) % 12 + 12) % 12;
  return chord;
}

std::vector<uint8_t> VoiceChord(const Chord& chord, int voices, uint8_t low, uint8_t high,
                                const std::vector<uint8_t>& previous) {
  const std::vector<int> tones = TonesToVoice(chord, voices);
  // Each voice's candidates are every note in low..high of its pitch class; note 1 is C, hence
  // note - 1.
  std::vector<std::vector<uint8_t>> candidates(tones.size());
  for (size_t i = 0; i < tones.size(); ++i) {
    for (int note = low; note <= high; ++note) {
      if ((note - 1) % 12 == tones[i]) candidates[i].push_back(static_cast<uint8_t>(note));
    }
  }
  // Previous is followed only when it holds exactly as many notes as voices; otherwise the
  // compact, centred cost is used.
  const bool follow = static_cast<int>(previous.size()) == voices;
  const double centre = (low + high) / 2.0;
  std::vector<uint8_t> best;
  double bestCost = std::numeric_limits<double>::max();
  std::vector<size_t> pick(tones.size(), 0);
  while (true) {
    std::vector<uint8_t> notes;
    for (size_t i = 0; i < tones.size(); ++i) {
      // A pitch class with no note in range gives an empty voicing.
      if (candidates[i].empty()) return {};
      notes.push_back(candidates[i][pick[i]]);
    }
    std::sort(notes.begin(), notes.end());
    // Combinations that put two voices on one note are skipped; if every combination does, the
    // result stays empty.
    if (std::adjacent_find(notes.begin(), notes.end()) == notes.end()) {
      double cost = 0.0;
      const int span = notes.back() - notes.front();
      if (follow) {
        // Sorted notes are paired with previous lowest to lowest; each semitone of span beyond 14
        // adds 2.
        for (size_t i = 0; i < notes.size(); ++i) cost += std::abs(notes[i] - previous[i]);
        cost += span > 14 ? (span - 14) * 2.0 : 0.0;
      } else {
        double middle = 0.0;
        for (uint8_t note : notes) middle += note;
        cost = span + std::abs(middle / static_cast<double>(notes.size()) - centre);
      }
      // The comparison is strict, so the first of several equal-cost voicings is kept.
      if (cost < bestCost) {
        bestCost = cost;
        best = notes;
      }
    }
    // The picks count like an odometer: the first digit turns, and on wrapping it resets to 0 and
    // carries. When the last digit wraps, every combination has been tried.
    size_t digit = 0;
    while (digit < pick.size() && ++pick[digit] == candidates[digit].size()) pick[digit++] = 0;
    if (digit == pick.size()) break;
  }
  return best;
}

}  // namespace korvane::xm
