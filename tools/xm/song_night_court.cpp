// "Night Court": brooding, C minor, 96 BPM. A swung half-time beat, a sub bass, electric piano
// chords and a breathy lead; a bridge that sinks to D-flat before the theme comes back higher.
#include "tools/xm/arranger.h"
#include "tools/xm/instrument_synth.h"
#include "tools/xm/songs.h"

namespace korvane::xm {

Song NightCourt() {
  Arranger a("Night Court", 96);
  const uint8_t kick = a.AddInstrument(Kick(
      {.startHz = 110, .endHz = 42, .drop = 0.05, .decay = 0.17, .click = 0.15, .drive = 1.3}));
  const uint8_t snare = a.AddInstrument(Snare(160, 0.13, 900, 11));
  const uint8_t hat = a.AddInstrument(ClosedHat(0.02, 6000, 23));
  const uint8_t rim = a.AddInstrument(Rim());
  const uint8_t bass = a.AddInstrument(SubBass());
  const Voice lead{a.AddInstrument(HollowLead(96)), 56, 0x35};
  const Voice keys{a.AddInstrument(ElectricPiano(150)), 46};
  const Voice bell{a.AddInstrument(Bell(170)), 44};
  const Voice strings{a.AddInstrument(Strings(128)), 44};
  const uint8_t pad = a.AddInstrument(GlassPad(128));
  a.SetKit('k', {kick, 64});
  a.SetKit('q', {kick, 40});
  a.SetKit('s', {snare, 64});
  a.SetKit('g', {snare, 18});
  a.SetKit('h', {hat, 34});
  a.SetKit('j', {hat, 20});
  a.SetKit('r', {rim, 44});
  a.SetKit('R', {rim, 26, NoteNumber("G4")});
  a.SetBassFloor("F1");
  a.SetPadRange("G3", "G5");
  a.SetSwing(2);
  a.Echo(kLead, kLeadEcho, 6, 38, 190);
  a.Echo(kAnswer, kAnswerEcho, 6, 34, 64);
  a.SetMixVolume(50);

  constexpr std::string_view halfKick = "k.....k...k.....";
  constexpr std::string_view halfSnare = "........s.....g.";
  constexpr std::string_view swungHats = "h.jhh.jhh.jhh.jh";
  const std::string rest1 = "^ . . . . . . . ";  // a bar's rest, letting go of what rang
  const std::string rest2 = rest1 + rest1;

  // Two-bar phrases in eighth notes, each ending in a blank.
  const std::string call1 = "G4 . . Bb4 C5 . Eb5 .  D5 . C5 . G4 . . . ";
  const std::string reply1 = "Ab4 . C5 . Eb5 . D5 C5  B4 . . . D5 . F5 . ";
  const std::string call2 = "G4 . . Bb4 C5 . Eb5 .  G5 . F5 . Eb5 . C5 . ";
  const std::string reply2 = "Ab4 . Bb4 . C5 . Eb5 .  D5 . . . B4 . G4 . ";
  const std::string themeLong =
      "C5 . Eb5 . G5 . Bb5 .  Ab5 . G5 . Eb5 . C5 .  C5 . . . Ab4 . C5 .  D5 . . . . . ^ . "
      "Eb5 . D5 . C5 . Bb4 .  C5 . . . G4 . . .  Ab4 . C5 . F5 . Eb5 .  D5 . B4 . G4 . . . ";

  // Intro: the keys alone in the dark, a rim ticking.
  a.Section(4, "Cm7 Abmaj7 Fm7 G7");
  a.Stabs(keys.instrument, "x.......o.....o.", 46);
  a.Drums({"", "", "", "....r.......R..."});
  a.Melody(kArp, {pad, 34}, 64, "C4");

  // First theme: the lead asks, the keys answer.
  a.Section(8, "Cm7 Abmaj7 Fm7 G7");
  a.Drums({halfKick, halfSnare, swungHats, "....r.........r."});
  a.Bass(bass, "R.........R..F.O");
  a.Stabs(keys.instrument, "x.......o.....o.", 34);
  a.Melody(kLead, lead, 2, call1 + rest2 + call2 + rest2);
  a.Melody(kAnswer, keys, 2, rest2 + reply1 + rest2 + reply2);

  a.Section(8, "Cm7 Abmaj7 Fm7 G7");
  a.Drums({halfKick, halfSnare, swungHats, "....r.........r."});
  a.Bass(bass, "R.........R..F.O");
  a.Pads(pad, 26);
  a.Melody(kLead, lead, 2, themeLong);
  a.Melody(kAnswer, bell, 4,
           ". . . .  . . G5 .  . . . .  . . F5 D5  . . . .  . . Eb5 G5  . . . .  B5 . . .");

  // Second theme: E-flat major opens up, strings under it.
  const auto second = [&](bool embellished) {
    a.Section(8, "Ebmaj7 Bb/D Cm7 Abmaj7 Fm7 Ab Bb7sus4 G7");
    a.Drums({halfKick, "........s.......", "h.jhh.jhh.jhh.hh", "..r.....r......."});
    a.Bass(bass, "R.......R.....OR");
    a.Pads(strings.instrument, 30);
    a.Arp(keys.instrument, "....0.1.....2.1.", 30);
    if (embellished) {
      a.Melody(kLead, lead, 2,
               "G5 . . . F5 G5 Bb5 .  F5 . . . D5 . . .  Eb5 . . . D5 Eb5 G5 .  C5 . . . . . . . "
               "Ab5 . . . G5 . F5 .  Eb5 . . . C5 . Eb5 .  F5 . . . Eb5 . . .  D5 . . . B4 . . . ");
    } else {
      a.Melody(kLead, lead, 4,
               "G5 . . .  F5 . D5 .  Eb5 . . .  C5 . . .  Ab5 . G5 .  Eb5 . C5 .  F5 . Eb5 .  "
               "D5 . B4 .");
    }
    a.Melody(kAnswer, bell, 2,
             rest1 + ". . . . Bb5 . D6 . " + rest1 + ". . . . G5 . C6 . " + rest1 +
                 ". . . . C6 . Eb6 . " + rest1 + ". . . . F5 . G5 . ");
  };
  second(false);

  // Bridge: down to D-flat, the beat falls away to a heartbeat, a bell sings over strings.
  a.Section(8, "Dbmaj7 Eb Fm Cm Dbmaj7 Eb Fm G7");
  a.Drums({"k.........k.....", "", "", "....R.......r..."});
  a.Bass(bass, "R...............");
  a.Pads(pad, 34);
  a.Melody(
      kLead, bell, 2,
      "F5 . Ab5 . C6 . . .  Bb5 . G5 . Eb5 . . .  Ab5 . . . F5 . C5 .  Eb5 . . . G5 . . . "
      "F5 . Ab5 . C6 . Ab5 .  Eb6 . Bb5 . G5 . . .  Ab5 . G5 . F5 . C5 .  D5 . F5 . B4 . . . ");
  a.Melody(kAnswer, strings, 16, "Ab3 Bb3 C4 G3 Ab3 Bb3 C4 B3");

  // The first theme again, an octave up, the keys answering lower; then the second, decorated.
  a.Section(8, "Cm7 Abmaj7 Fm7 G7");
  a.Drums({halfKick, halfSnare, "h.jhh.hhh.jhh.jh", "....r.........r."});
  a.Bass(bass, "R.........R..F.O");
  a.Pads(pad, 22);
  a.Melody(kLead, lead, 2, call1 + rest2 + call2 + rest2, 12);
  a.Melody(kAnswer, keys, 2, rest2 + reply1 + rest2 + reply2);
  a.Fill({"k.....k...k.k...", "........s.s.sgss", "", ""});
  second(true);

  // Outro: back to the keys and the rim, as the night began.
  a.Section(4, "Cm7 Abmaj7 Fm7 G7");
  a.Stabs(keys.instrument, "x.......o.....o.", 46);
  a.Drums({"", "", "", "....r.......R..."});
  a.Melody(kArp, {pad, 34}, 64, "C4");
  a.Melody(kLead, lead, 2, "C5 . . . Bb4 . G4 .  Ab4 . . . G4 . ^ . " + rest2, -12);

  Song song{"Night Court.xm", "C minor (a bridge in D-flat major)", a.Finish(), 0};
  song.secondsBeforeRepeat = a.SecondsBeforeRepeat();
  return song;
}

}  // namespace korvane::xm
