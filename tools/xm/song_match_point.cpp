// "Match Point": tense, E Phrygian, 160 BPM, for a close match. A pulsing bass that leans on the
// flat second, staccato strings, a bell motif and a brass line; a hushed bridge in C major, then
// the climax a semitone higher before the pulse returns.
#include "tools/xm/arranger.h"
#include "tools/xm/instrument_synth.h"
#include "tools/xm/songs.h"

namespace korvane::xm {

Song MatchPoint() {
  Arranger a("Match Point", 160);
  const uint8_t kick = a.AddInstrument(
      Kick({.startHz = 180, .endHz = 52, .drop = 0.02, .decay = 0.09, .click = 0.45}));
  const uint8_t snare = a.AddInstrument(Snare(200, 0.08, 1800, 19));
  const uint8_t hat = a.AddInstrument(ClosedHat(0.01, 8500, 37));
  const uint8_t tom = a.AddInstrument(Tom(110));
  const uint8_t clap = a.AddInstrument(Clap(0.05, 41));
  const uint8_t wash = a.AddInstrument(NoiseWash(43));
  const uint8_t bass = a.AddInstrument(AcidBass(1.6));
  const Voice brass{a.AddInstrument(Brass(100)), 54, 0x46, 0x40};
  const Voice bell{a.AddInstrument(Bell(176)), 46};
  const uint8_t strings = a.AddInstrument(Strings(128));
  a.SetKit('k', {kick, 64});
  a.SetKit('s', {snare, 58});
  a.SetKit('g', {snare, 20});
  a.SetKit('c', {clap, 50});
  a.SetKit('h', {hat, 38});
  a.SetKit('H', {hat, 54});
  a.SetKit('T', {tom, 52, NoteNumber("A4")});
  a.SetKit('M', {tom, 54, NoteNumber("E4")});
  a.SetKit('t', {tom, 58, NoteNumber("B3")});
  a.SetBassFloor("E1");
  a.SetPadRange("E3", "E5");
  a.Echo(kLead, kLeadEcho, 3, 36, 200);
  a.Echo(kAnswer, kAnswerEcho, 3, 40, 60);
  a.SetMixVolume(64);

  constexpr std::string_view pulse = "R.r.R.r.R.r.R.r.";
  constexpr std::string_view gallop = "R.rrR.rrR.rrR.OA";
  constexpr std::string_view fourKick = "k...k...k...k...";
  constexpr std::string_view offHats = "h.H.h.H.h.H.h.H.";
  constexpr std::string_view stabs = "x..x..x...x..x..";
  const std::string rest1 = ". . . . . . . . ";
  const std::string rest2 = rest1 + rest1;
  const std::array<std::string_view, 4> tomRun = {"k.......k.......", "........", "",
                                                  "TTT.MMM.tttttttt"};

  // The bell motif: the flat second leaned on, then a fall.
  const std::string motif = "E5 F5 E5 . B4 . . .  E5 F5 G5 F5 E5 . . . ";
  const std::string motifHigh = "E6 F6 E6 . B5 . . .  G6 F6 E6 D6 E6 . . . ";
  const std::string bellChorus = "G5 . C6 . E6 . C6 .  F#5 . A5 . D6 . A5 . ";
  const std::string brassTheme =
      "E4 . . . G4 . B4 .  C5 . . . B4 . A4 .  G4 . . . E4 . B3 .  F4 . . . . . ^ . "
      "E4 . . . G4 . B4 .  E5 . . . D5 . C5 .  B4 . A4 . G4 . F4 .  E4 . . . . . ^ . ";
  const std::string chorusLine =
      "E5 . . . . . G5 .  F#5 . . . . . A5 .  G5 . F#5 . E5 . D5 .  B4 . . . . . . . "
      "C5 . . . E5 . G5 .  F#5 . . . D5 . F#5 .  A5 . . . G5 . F#5 .  D#5 . . . B4 . . . ";

  // Intro: the pulse alone, strings breathing between E minor and F.
  a.Section(8, "Em F Em F Em F G F");
  a.Drums({"", "", offHats, ""});
  a.Bass(bass, pulse, 52);
  a.Pads(strings, 24);
  a.Melody(kAnswer, bell, 2, rest2 + rest2 + rest2 + motif);

  // The motif over the beat, the strings stabbing back.
  a.Section(8, "Em F Em F Em F G F");
  a.Drums({fourKick, "....c.......c...", offHats, ""});
  a.Bass(bass, gallop, 56);
  a.Stabs(strings, stabs, 34);
  a.Melody(kAnswer, bell, 2, motif + rest2 + motif + rest2);
  a.Crash(wash, 0, 32, 2);

  // The brass takes up the theme.
  a.Section(8, "Em Am Em F Em Am Dm Em");
  a.Drums({fourKick, "....s.......s...", offHats, ""});
  a.Bass(bass, gallop, 56);
  a.Stabs(strings, stabs, 30);
  a.Melody(kLead, brass, 2, brassTheme);
  a.Melody(kAnswer, bell, 2,
           rest2 + ". . . . . . . . . . . . E5 F5 E5 . " + rest2 +
               ". . . . . . . . . . . . B4 C5 B4 . ");

  // Winding up: the snare doubles, the noise rises.
  const auto windUp = [&](int transpose) {
    a.Section(8, "Am F Em F Am F G B", transpose);
    a.Drums({fourKick, "....s.......s...s.s.s.s.s.s.s.s.", "HHHHHHHHHHHHHHHH", ""});
    a.Bass(bass, "RrRrRrRrRrRrRrRr", 54);
    a.Pads(strings, 32);
    a.Melody(kLead, brass, 4,
             "A4 . C5 .  A4 . F4 .  G4 . B4 .  C5 . . .  A4 . C5 .  F5 . E5 .  D5 . . .  "
             "D#5 . F#5 .");
    a.Riser(wash, 32, 32);
    a.Fill({"k.k.k.k.kkkkkkkk", "s.s.s.s.ssssssss", "", ""});
  };
  const auto chorus = [&](int transpose, bool bellsOnTop) {
    a.Section(8, "C D Em Em C D B7 B7", transpose);
    a.Drums({fourKick, "....s.......s...", "hHhHhHhHhHhHhHhH", ""});
    a.Bass(bass, "R.OrR.OrR.OrR.Or", 58);
    a.Pads(strings, 30);
    a.Melody(kLead, brass, 2, chorusLine);
    a.Melody(kAnswer, bell, 2,
             bellsOnTop ? bellChorus + rest2 + bellChorus + rest2
                        : rest2 + ". . . . . . . . G5 F#5 E5 . B4 . . . " + rest2 +
                              ". . . . . . . . F#5 E5 D#5 . B4 . . . ");
    a.Crash(wash, 0, 38, 2);
  };
  windUp(0);
  chorus(0, false);

  // The theme again, the bell now leading and the brass answering in long notes.
  a.Section(8, "Em F Em F Em F G F");
  a.Drums({fourKick, "....c.......c...", offHats, "..............T."});
  a.Bass(bass, gallop, 56);
  a.Stabs(strings, "x..x..x.x..x..x.", 30);
  a.Melody(kAnswer, bell, 2, motif + motif + motif + motifHigh);
  a.Melody(kLead, brass, 8, ". . B4 . . . C5 .  . . B4 . . . D5 .");
  a.Fill(tomRun);

  // Bridge: hushed, C major, only a heartbeat and a bell.
  a.Section(8, "C G/B Am F C G/B Am B");
  a.Drums({"k.....k.........", "", "h.......h.......", ""});
  a.Bass(bass, "R.......R.......", 46);
  a.Pads(strings, 36);
  a.Melody(kAnswer, bell, 2,
           "E5 . G5 . C6 . . .  D6 . B5 . G5 . . .  C6 . . . A5 . E5 .  F5 . A5 . C6 . . . "
           "E6 . D6 . C6 . G5 .  D6 . . . B5 . G5 .  A5 . C6 . E6 . C6 .  D#6 . . . B5 . . . ");

  // Climbing back: the pulse returns beneath and the toms drive, a semitone higher at the top.
  a.Section(8, "Em F Em F Em F G F");
  a.Drums({fourKick, "", "h.h.h.h.h.h.h.h.", "........T.M.t.t."});
  a.Bass(bass, pulse, 54);
  a.Stabs(strings, stabs, 32);
  a.Melody(kLead, brass, 4,
           "E4 . . .  F4 . . .  G4 . . .  F4 . . .  B4 . . .  C5 . . .  D5 . . .  C5 . A4 .");
  a.Riser(wash, 48, 34);
  windUp(1);
  chorus(1, true);

  // Back to E: the motif and the theme together, then the pulse alone again.
  a.Section(8, "Em Am Em F Em Am Dm Em");
  a.Drums({fourKick, "....s.......s...", offHats, ""});
  a.Bass(bass, gallop, 56);
  a.Stabs(strings, stabs, 30);
  a.Melody(kLead, brass, 2, brassTheme);
  a.Melody(kAnswer, bell, 2, rest2 + motifHigh + rest2 + rest2);
  a.Crash(wash, 0, 36, 2);
  a.Section(4, "Em F Em F");
  a.Drums({"k...............", "", offHats, ""});
  a.Bass(bass, pulse, 52);
  a.Pads(strings, 24);

  Song song{"Match Point.xm", "E Phrygian (F Phrygian for the climax)", a.Finish(), 0};
  song.secondsBeforeRepeat = a.SecondsBeforeRepeat();
  return song;
}

}  // namespace korvane::xm
