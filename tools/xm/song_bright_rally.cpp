// "Bright Rally": bright and bouncy, D major, 128 BPM, a chip-tune touch. A pulse lead whose width
// keeps sweeping, fast arpeggio chords, a hopping square bass; a half-time bridge in B minor and
// a last chorus lifted to E major.
#include "tools/xm/arranger.h"
#include "tools/xm/instrument_synth.h"
#include "tools/xm/songs.h"

namespace korvane::xm {

Song BrightRally() {
  Arranger a("Bright Rally", 128);
  const uint8_t kick = a.AddInstrument(
      Kick({.startHz = 210, .endHz = 55, .drop = 0.025, .decay = 0.08, .click = 0.5}));
  const uint8_t snare = a.AddInstrument(Snare(230, 0.07, 2200, 13));
  const uint8_t hat = a.AddInstrument(ClosedHat(0.012, 8000, 29));
  const uint8_t open = a.AddInstrument(OpenHat(31));
  const uint8_t tom = a.AddInstrument(Tom(140));
  const uint8_t wash = a.AddInstrument(NoiseWash(17));
  const uint8_t bass = a.AddInstrument(ChipBass());
  const Voice lead{a.AddInstrument(ChipPulse(100)), 64, 0x38};
  const Voice pluck{a.AddInstrument(Pluck(176, 1.4)), 60};
  const uint8_t chip = lead.instrument;
  a.SetKit('k', {kick, 64});
  a.SetKit('s', {snare, 60});
  a.SetKit('g', {snare, 22});
  a.SetKit('h', {hat, 46});
  a.SetKit('H', {hat, 56});
  a.SetKit('O', {open, 38});
  a.SetKit('T', {tom, 50, NoteNumber("G4")});
  a.SetKit('M', {tom, 50, NoteNumber("D4")});
  a.SetKit('t', {tom, 54, NoteNumber("A3")});
  a.SetBassFloor("F#1");
  a.SetPadRange("F#4", "F#6");
  a.Echo(kLead, kLeadEcho, 3, 36, 196);
  a.Echo(kAnswer, kAnswerEcho, 2, 40, 70);
  a.SetMixVolume(64);

  constexpr std::string_view kicks = "k.....k...k.....";
  constexpr std::string_view snares = "....s.......s..g";
  constexpr std::string_view hats = "h.H.h.H.h.H.h.HO";
  constexpr std::string_view hop = "R.O.R.O.R.O.F.O.";
  const std::array<std::string_view, 4> tomFill = {"k...k...", "....s.s.", "", "..T.M.t."};
  const std::string rest1 = "^ . . . . . . . ";  // a bar's rest, letting go of what rang

  const std::string theme =
      "D5 F#5 A5 F#5 D6 . A5 .  C#6 . A5 . E5 . C#5 .  D5 . F#5 . B5 . A5 F#5  G5 . . . B5 . A5 G5 "
      "F#5 . A5 . D6 . E6 F#6  E6 . C#6 . A5 . . .  B5 . A5 . F#5 . D5 .  G5 . . . D5 . ^ . ";
  const std::string themeTurned =
      "A5 . F#5 . D5 . F#5 A5  E5 . . . A5 . C#6 .  B5 . . . F#5 . D5 .  G5 . B5 . D6 . B5 . "
      "A5 . F#5 . D5 . E5 F#5  E5 . C#5 . E5 . A5 .  F#5 . D5 . B4 . D5 .  E5 . . . . . ^ . ";
  const std::string chorusLine =
      "B5 . . . D6 . B5 .  C#6 . . . E6 . C#6 .  A5 . C#6 . F#6 . E6 .  D6 . . . B5 . . . "
      "B5 . D6 . G6 . F#6 .  E6 . . . C#6 . A5 .  D6 . . . A5 . F#5 .  D6 . . . . . ^ . ";
  const std::string replies = rest1 + rest1 + rest1 + ". . . . D5 E5 F#5 A5 " + rest1 + rest1 +
                              rest1 + ". . . . A4 B4 C#5 E5 ";

  // Intro: fast arpeggio chords over the bass, a pickup from the lead.
  a.Section(4, "D A Bm G");
  a.Drums({kicks, "............s...", "h.h.h.h.h.h.h.hO", ""});
  a.Bass(bass, hop, 64);
  a.Arp(chip, "s...s...s...s.s.", 32);
  a.Melody(kLead, lead, 2, rest1 + rest1 + rest1 + ". . . . A4 B4 C#5 E5 ");

  const auto verse = [&](const std::string& line, bool answered) {
    a.Section(8, "D A Bm G");
    a.Drums({kicks, snares, hats, ""});
    a.Bass(bass, hop, 64);
    a.Arp(chip, "s...s...s...s.s.", 36);
    a.Melody(kLead, lead, 2, line);
    if (answered) a.Melody(kAnswer, pluck, 2, replies);
  };
  const auto chorus = [&](int transpose, bool lifted) {
    a.Section(8, "G A F#m Bm G A D D", transpose);
    a.Drums({"k...k...k...k...", snares, "hHOHhHOHhHOHhHOH", ""});
    a.Bass(bass, "R.O.R.OAR.O.R.OA", 64);
    a.Arp(chip, "s.s.s.s.s.s.s.s.", 20);
    a.Melody(kLead, lead, 2, chorusLine);
    a.Melody(kAnswer, pluck, 2, lifted ? chorusLine : replies, lifted ? -12 : 0);
    a.Crash(wash, 0, 36, 3);
  };

  verse(theme, true);
  verse(themeTurned, false);
  a.Fill(tomFill);
  chorus(0, false);
  // The theme comes back in the pluck, the lead skipping above it.
  a.Section(8, "D A Bm G");
  a.Drums({kicks, snares, hats, "..............T."});
  a.Bass(bass, "R.O.R.OAR.O.F.OA", 64);
  a.Arp(chip, "s...s...s...s.s.", 18);
  a.Melody(kAnswer, pluck, 2, theme, -12);
  a.Melody(kLead, lead, 4,
           ". . A5 D6  . . E6 C#6  . . F#6 D6  . . D6 B5  . . A5 D6  . . E6 C#6  . . D6 B5  "
           "B5 . ^ .");
  a.Fill(tomFill);
  chorus(0, false);

  // Bridge: half-time in B minor, the pluck rolling chords, the lead in long notes.
  a.Section(8, "Bm G D A Bm G Em F#");
  a.Drums({"k.........k.....", "........s.......", "h...h...h...h...", ""});
  a.Bass(bass, "R.......R...F...", 64);
  a.Arp(pluck.instrument, "0.1.2.1.3.2.1.2.", 30);
  a.Melody(kLead, lead, 4,
           "F#5 . D5 .  G5 . . .  F#5 . A5 .  E5 . . .  F#5 . B5 .  D6 . B5 .  G5 . E5 .  "
           "A#5 . . .");
  // Break: kick and toms build under bare arpeggios.
  a.Section(4, "G A G A");
  a.Drums({"k...k...k...k...", "", "", "......T.....M.t."});
  a.Arp(chip, "0123012301230123", 24, 1);
  a.Bass(bass, "R...R...R...R.R.", 64);
  a.Riser(wash, 64, 28);
  a.Fill({"k.k.k.k.kkkkkkkk", "s.s.s.s.ssssssss", "", ""});

  // The chorus a tone up, twice, the second with the pluck doubling under.
  chorus(2, false);
  chorus(2, true);

  // Home to D: the theme's last turn in pieces, leading round to the start.
  a.Section(8, "D A Bm G D A G A");
  a.Drums({kicks, snares, hats, ""});
  a.Bass(bass, hop, 64);
  a.Arp(chip, "s...s...s...s.s.", 24);
  a.Melody(kLead, lead, 2,
           "D5 F#5 A5 F#5 D6 . A5 .  C#6 . A5 . E5 . C#5 . " + rest1 + rest1 +
               "F#5 . A5 . D6 . E6 F#6  E6 . C#6 . A5 . . . " + rest1 + rest1);
  a.Melody(kAnswer, pluck, 2,
           rest1 + rest1 + "B4 . D5 . F#5 . D5 .  G5 . . . B4 . . . " + rest1 + rest1 +
               "B4 . D5 . G5 . B5 .  A5 . . . E5 . ^ . ");
  a.Fill({kicks, "............s...", "h.h.h.h.h.h.h.hO", ""});

  Song song{"Bright Rally.xm", "D major (E major for the last choruses)", a.Finish(), 0};
  song.secondsBeforeRepeat = a.SecondsBeforeRepeat();
  return song;
}

}  // namespace korvane::xm
