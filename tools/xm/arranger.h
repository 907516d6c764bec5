// Writes a song section by section: chords, drums, bass, pads, arpeggios, melodies and echoes,
// laid into one score and cut into a module at the end.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/xm/harmony.h"
#include "tools/xm/score.h"
#include "tools/xm/xm_module.h"

namespace korvane::xm {

// The channels of every song, one a part.
enum Part : int {
  kKick,
  kSnare,
  kHats,
  kPerc,
  kBass,
  kLead,
  kLeadEcho,
  kAnswer,
  kAnswerEcho,
  kArp,
  kPad0,
  kPad1,
  kPad2,
  kEffects,
  kParts
};

// What one drum symbol plays.
struct Hit {
  uint8_t instrument = 0;
  uint8_t volume = 64;
  uint8_t note = 49;  // C-4: the drum as recorded
  uint8_t effect = 0;
  uint8_t param = 0;
};

// How a melody is played: its instrument and loudness, and the effects its tokens ask for.
struct Voice {
  uint8_t instrument = 0;
  uint8_t volume = 48;
  uint8_t vibrato = 0x44;  // speed and depth of '~'
  uint8_t slide = 0x30;    // speed of '/'
};

// XM effect numbers used by the songs.
namespace fx {
inline constexpr uint8_t kArpeggio = 0x0;
inline constexpr uint8_t kSlideUp = 0x1;
inline constexpr uint8_t kTonePortamento = 0x3;
inline constexpr uint8_t kVibrato = 0x4;
inline constexpr uint8_t kPanning = 0x8;
inline constexpr uint8_t kVolumeSlide = 0xA;
inline constexpr uint8_t kExtended = 0xE;  // EDx: the note starts x ticks into its row
inline constexpr uint8_t kGlobalVolume = 0x10;
}  // namespace fx

class Arranger {
 public:
  Arranger(std::string name, uint16_t bpm);

  uint8_t AddInstrument(Instrument instrument);
  void SetKit(char symbol, Hit hit) { kit_[symbol] = hit; }
  // Where chord voices (pads, stabs, arpeggios) and bass roots are placed.
  void SetPadRange(std::string_view low, std::string_view high);
  void SetBassFloor(std::string_view lowest);
  // Stereo places of the three chord voices (0 left .. 255 right).
  void SetPadPanning(std::array<uint8_t, 3> panning) { padPanning_ = panning; }
  // Delays every note on the second sixteenth of each beat by `ticks` (a shuffle).
  void SetSwing(int ticks) { swing_ = ticks; }
  // The song's overall level, set at its first row (0..64).
  void SetMixVolume(int volume) { mixVolume_ = volume; }

  // Starts a section of `bars` bars after the ones written so far. `chords` gives one chord a
  // bar ("Am F C G"); "F,G" shares a bar; a section with fewer chords than bars cycles them.
  // Everything tonal written into the section is moved by `transpose` semitones. Every part but
  // the drums is released at the section's first row unless the section plays it there.
  void Section(int bars, std::string_view chords, int transpose = 0);

  // Drum lines for the kick, snare, hat and percussion channels, one symbol a row ('.' rests,
  // blanks are skipped), repeated over the section; an empty line leaves its channel silent.
  void Drums(std::array<std::string_view, 4> lines);
  // Lines that replace the drums over the section's last rows (as many rows as the longest line).
  void Fill(std::array<std::string_view, 4> lines);

  // The bass, one symbol a row repeated over the section, following the chords: 'R' root, 'O' its
  // octave, 'F' fifth, 'L' fifth below, 'T' third, 'S' seventh (or octave), 'A' a semitone under
  // the next chord's root, '^' release, '.' nothing; lower case plays the same softer.
  void Bass(uint8_t instrument, std::string_view figure, uint8_t volume = 52);
  // Holds each chord on the three pad channels; at a change of chord, a voice that keeps its
  // note rings on and the others are struck anew.
  void Pads(uint8_t instrument, uint8_t volume);
  // Strikes the chord on the pad channels: 'x' strike, 'o' strike softer, '^' release.
  void Stabs(uint8_t instrument, std::string_view figure, uint8_t volume);
  // Broken chords: '0'..'2' a chord voice, '3'..'5' the same an octave up, 's' the whole chord
  // as a fast arpeggio, '^' release, '.' nothing.
  void Arp(uint8_t instrument, std::string_view figure, uint8_t volume, int octaves = 0);

  // A melody on a channel: one token every `step` rows. "A4" a note, "A4:40" at volume 40, "^"
  // release, "." hold; a trailing '~' adds vibrato, '/' slides into the note from the one before,
  // and "~" alone keeps the held note's vibrato going.
  // `shift` moves it by semitones on top of the section's own move.
  void Melody(Part part, const Voice& voice, int step, std::string_view tokens, int shift = 0);
  // A crash on the effects channel at the section's row, fading by the volume slide given.
  void Crash(uint8_t instrument, int row, uint8_t volume, uint8_t fade);
  // A noise sweep rising in pitch and loudness over the section's last `rows` rows.
  void Riser(uint8_t instrument, int rows, uint8_t volume);

  // Plays a channel's notes again on another, `delay` rows later, at `percent` of their volume,
  // with their effects. With a `panning` (1..255) each echoed note is placed there instead of
  // keeping its effect; with an `instrument` the echo plays that one (its own sound and place),
  // which keeps a swung note's delay.
  void Echo(Part from, Part to, int delay, int percent, uint8_t panning, uint8_t instrument = 0);

  // The module: score cut into patterns of four bars.
  Module Finish();
  double SecondsBeforeRepeat() const;

 private:
  struct SectionSpan {
    int firstRow = 0;
    int rows = 0;
    int transpose = 0;
  };
  struct Harmony {
    Chord chord;
    std::vector<uint8_t> voicing;
    bool change = false;  // the chord starts on this row
  };
  struct EchoRule {
    Part from, to;
    int delay, percent;
    uint8_t panning, instrument;
  };

  const SectionSpan& Current() const;
  // Queues a writing step; the steps run in order when the song is finished, when every chord
  // is known.
  void Then(std::function<void()> step) { steps_.push_back(std::move(step)); }
  uint8_t BassNote(int row, char symbol) const;
  void WriteEcho(const EchoRule& rule);
  void WriteSwing();

  Module module_;
  Score score_{kParts};
  std::vector<SectionSpan> sections_;
  std::vector<Harmony> harmony_;  // one a row
  std::vector<std::function<void()>> steps_;
  std::vector<EchoRule> echoes_;
  std::map<char, Hit> kit_;
  uint8_t padLow_ = 0, padHigh_ = 0, bassFloor_ = 0;
  std::array<uint8_t, 3> padPanning_{96, 128, 160};
  int swing_ = 0;
  int mixVolume_ = 64;
};

inline constexpr int kRowsPerBar = 16;

}  // namespace korvane::xm
