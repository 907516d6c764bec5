// Lays a section of a song over a band and its groove.
#include "tools/xm/arrangement.h"

#include <initializer_list>
#include <stdexcept>
#include <utility>

#include "tools/xm/instrument_synth.h"

namespace korvane::xm {
namespace {

// Sixteen one-row steps make a bar, so the four bars WriteSection lays down fill its 64-row
// pattern exactly.
constexpr int kStepsPerBar = 16;

uint8_t Transpose(uint8_t note, int semitones) {
  return static_cast<uint8_t>(note + semitones);
}

// A volume-column byte: 0x10 plus a level of 0 to 64 sets that level, so 64 gives 0x50 and 26
// gives 0x2A.
uint8_t Volume(uint8_t volume) {
  return static_cast<uint8_t>(0x10 + volume);
}

// Any step but '.' strikes C4: 'O' takes the accent instrument, 'o' plays at level 26 and every
// other symbol at 64.
void DrumBar(SongBuilder& song, int pattern, int bar, int channel, const std::string& steps,
             uint8_t instrument, uint8_t accentInstrument) {
  if (steps.size() != kStepsPerBar)
    throw std::invalid_argument("a drum bar has 16 steps: " + steps);
  for (int step = 0; step < kStepsPerBar; ++step) {
    const char c = steps[static_cast<size_t>(step)];
    if (c == '.') continue;
    const uint8_t which = c == 'O' ? accentInstrument : instrument;
    song.At(pattern, bar * kStepsPerBar + step, channel) =
        Cell{NoteNumber("C4"), which, Volume(c == 'o' ? 26 : 64)};
  }
}

// The root joins the chord's root name to the groove's octave, so "A" at octave 2 looks up "A2"; 0
// means it did not parse. Unlisted symbols leave the cell untouched.
void BassBar(SongBuilder& song, int pattern, int bar, const Groove& groove, const Band& band,
             const Chord& chord) {
  const uint8_t root = NoteNumber(chord.root + std::to_string(groove.bassOctave));
  if (root == 0) throw std::invalid_argument("not a chord root: " + chord.root);
  for (int step = 0; step < kStepsPerBar; ++step) {
    const char c = groove.bass.at(static_cast<size_t>(step));
    Cell& cell = song.At(pattern, bar * kStepsPerBar + step, kBassChannel);
    if (c == 'R') cell = Cell{root, band.bass};
    if (c == 'O') cell = Cell{Transpose(root, 12), band.bass};
    if (c == 'F') cell = Cell{Transpose(root, 7), band.bass};
    if (c == '^') cell = Cell{kKeyOff};
  }
}

void ArpBar(SongBuilder& song, int pattern, int bar, const Groove& groove, const Band& band,
            const Chord& chord) {
  // Each chord voice is moved by whole octaves, so an arpOctaveShift of 1 adds 12 to every voice.
  uint8_t voices[3];
  for (size_t v = 0; v < 3; ++v)
    voices[v] = Transpose(NoteNumber(chord.voices[v]), 12 * groove.arpOctaveShift);
  for (int step = 0; step < kStepsPerBar; ++step) {
    const char c = groove.arp.at(static_cast<size_t>(step));
    Cell& cell = song.At(pattern, bar * kStepsPerBar + step, kArpChannel);
    if (c >= '0' && c <= '2') cell = Cell{voices[c - '0'], band.arp, Volume(groove.arpVolume)};
    if (c == '3') cell = Cell{Transpose(voices[0], 12), band.arp, Volume(groove.arpVolume)};
    if (c == '^') cell = Cell{kKeyOff};
    if (c == 's') {
      // Effect 0 with a parameter plays the note, then x and y semitones above it, in turn each
      // tick.
      const auto x = static_cast<uint8_t>(voices[1] - voices[0]);
      const auto y = static_cast<uint8_t>(voices[2] - voices[0]);
      cell = Cell{voices[0], band.arp, Volume(groove.arpVolume), 0,
                  static_cast<uint8_t>((x << 4) | (y & 0x0F))};
    }
  }
}

// Pads strike only on the bar's first row and sound on until changed; with no previous chord all
// three voices strike.
void PadBar(SongBuilder& song, int pattern, int bar, const Groove& groove, const Band& band,
            const Chord& chord, const Chord* previous) {
  for (size_t v = 0; v < 3; ++v) {
    // A voice that keeps its note from the bar before is held rather than struck again.
    if (previous != nullptr && previous->voices[v] == chord.voices[v]) continue;
    song.At(pattern, bar * kStepsPerBar, kPadChannel0 + static_cast<int>(v)) =
        Cell{NoteNumber(chord.voices[v]), band.pads[v], Volume(groove.padVolume)};
  }
}

}  // namespace

static_assert(kBandChannels == 10);

// Releases whatever a part left sounding from the section before, when the part rests in this one.
static void Rest(SongBuilder& song, int pattern, std::initializer_list<int> channels) {
  for (int channel : channels) song.At(pattern, 0, channel) = Cell{kKeyOff};
}

uint8_t WriteSection(SongBuilder& song, const Band& band, const Groove& groove,
                     const Section& section) {
  // Sixty-four rows hold four 16-step bars; the number AddPattern returns is what this function
  // hands back.
  const int pattern = song.AddPattern(64);
  if (!section.bass) Rest(song, pattern, {kBassChannel});
  if (!section.arp) Rest(song, pattern, {kArpChannel});
  if (!section.pads) Rest(song, pattern, {kPadChannel0, kPadChannel1, kPadChannel2});
  if (section.melody.empty()) Rest(song, pattern, {kLeadChannel, kEchoChannel});
  for (int bar = 0; bar < 4; ++bar) {
    const Chord& chord = section.bars[static_cast<size_t>(bar)];
    if (section.drums) {
      // Kick and snare have no accent sound, so their normal instrument is passed twice; only the
      // hats switch, to the open hat, on 'O'.
      DrumBar(song, pattern, bar, kKickChannel, groove.kick, band.kick, band.kick);
      DrumBar(song, pattern, bar, kSnareChannel, groove.snare, band.snare, band.snare);
      DrumBar(song, pattern, bar, kHatChannel, groove.hats, band.closedHat, band.openHat);
    }
    if (section.bass) BassBar(song, pattern, bar, groove, band, chord);
    if (section.arp) ArpBar(song, pattern, bar, groove, band, chord);
    if (section.pads) {
      // The bar before is passed so unchanged pad voices are held; bar 0 gets null and strikes
      // every voice.
      PadBar(song, pattern, bar, groove, band, chord,
             bar > 0 ? &section.bars[static_cast<size_t>(bar - 1)] : nullptr);
    }
  }
  if (section.fill) {
    // Seven snare hits, on row 56 and each of rows 58 to 63, rising by 6 from level 24 to 60 and
    // overwriting any drum-bar snare there.
    const int rows[] = {56, 58, 59, 60, 61, 62, 63};
    uint8_t volume = 24;
    for (int row : rows) {
      song.At(pattern, row, kSnareChannel) = Cell{NoteNumber("C4"), band.snare, Volume(volume)};
      volume = static_cast<uint8_t>(volume + 6);
    }
  }
  if (!section.melody.empty()) {
    // The lead and its echo are written only when melody tokens exist; the echo uses the groove's
    // delay and volume.
    song.Line(pattern, kLeadChannel, 0, 2, band.lead, section.melody);
    song.Echo(pattern, kLeadChannel, kEchoChannel, groove.echoDelay, band.echo, groove.echoVolume);
  }
  return static_cast<uint8_t>(pattern);
}

// Numbers follow this fixed add order after any instruments already in the song; voices is taken
// by value so its instruments can be moved in.
Band AddBand(SongBuilder& song, BandVoices voices) {
  Band band;
  band.kick = song.AddInstrument(Kick());
  band.snare = song.AddInstrument(Snare());
  band.closedHat = song.AddInstrument(ClosedHat());
  band.openHat = song.AddInstrument(OpenHat());
  band.bass = song.AddInstrument(Bass());
  band.lead = song.AddInstrument(std::move(voices.lead));
  band.echo = song.AddInstrument(std::move(voices.echo));
  band.arp = song.AddInstrument(std::move(voices.arp));
  for (size_t i = 0; i < band.pads.size(); ++i) {
    band.pads[i] = song.AddInstrument(Pad(voices.padBrightness[i]));
  }
  return band;
}

}  // namespace korvane::xm
