// "Tunnel Run": driving, A minor, 140 BPM. Four-on-the-floor, an acid bass, a super-saw lead
// answered by brass; a drum-less breakdown, then the chorus a tone higher before the way home.
#include "tools/xm/arranger.h"
#include "tools/xm/instrument_synth.h"
#include "tools/xm/songs.h"

namespace korvane::xm {

Song TunnelRun() {
  Arranger a("Tunnel Run", 140);
  const uint8_t kick = a.AddInstrument(Kick({.startHz = 160, .endHz = 50, .decay = 0.12}));
  const uint8_t snare = a.AddInstrument(Snare(185, 0.09, 1400, 7));
  const uint8_t hat = a.AddInstrument(ClosedHat(0.014, 7000, 21));
  const uint8_t open = a.AddInstrument(OpenHat(42));
  const uint8_t wash = a.AddInstrument(NoiseWash(5));
  const uint8_t bass = a.AddInstrument(AcidBass(3.0));
  const Voice lead{a.AddInstrument(SuperSaw(104)), 62, 0x46};
  const Voice brass{a.AddInstrument(Brass(168)), 50};
  const uint8_t pluck = a.AddInstrument(Pluck(176, 1.0));
  const uint8_t pad = a.AddInstrument(WarmPad(128));
  a.SetKit('k', {kick, 64});
  a.SetKit('s', {snare, 64});
  a.SetKit('g', {snare, 24});
  a.SetKit('h', {hat, 32});
  a.SetKit('H', {hat, 50});
  a.SetKit('O', {open, 40});
  a.SetKit('T', {kick, 40, NoteNumber("G5")});  // a high tom from the kick's body
  a.SetKit('t', {kick, 44, NoteNumber("D5")});
  a.SetBassFloor("E1");
  a.SetPadRange("E3", "D5");
  a.Echo(kLead, kLeadEcho, 3, 40, 200);
  a.Echo(kAnswer, kAnswerEcho, 3, 35, 60);
  a.SetMixVolume(60);

  constexpr std::string_view four = "k...k...k...k...";
  constexpr std::string_view backbeat = "....s.......s...";
  constexpr std::string_view sixteenths = "h.H.hOH.h.H.hOHh";
  constexpr std::string_view driving = "R.OR.RO.R.OR.RO.";
  constexpr std::string_view climbing = "0123 1032 0123 1035";
  const std::array<std::string_view, 4> roll = {"k...k...k.k.k.k.", "s.g.s.s.ssssssss", "", ""};
  const std::array<std::string_view, 4> tomRun = {"k.......", "........", "", "T.T.t.t."};

  // Two-bar phrases in eighth notes; each ends with a blank so that phrases can be strung.
  const std::string theme1 = "A4 . C5 . E5 . D5 C5  A4 . . . C5 . A4 G4 ";
  const std::string theme2 = "A4 . C5 . E5 . G5 E5  F5 . E5 . C5 . A4 . ";
  const std::string reply1 = "G4 . C5 . E5 . . D5  D5 . . . B4 . G4 . ";
  const std::string reply2 = "E5 . G5 . C6 . B5 G5  D5 . . . B4 . ^ . ";
  const std::string rest1 = "^ . . . . . . . ";  // a bar's rest, letting go of what rang
  const std::string rest2 = rest1 + rest1;

  // Intro: the engine turning over, then the band gathering.
  a.Section(4, "Am F C G");
  a.Drums({four, "", "h.h.h.h.h.h.h.hO", ""});
  a.Bass(bass, "R.r.R.r.R.r.R.rA", 60);
  a.Arp(pluck, climbing, 25);
  a.Section(4, "Am F C G");
  a.Drums({four, backbeat, sixteenths, ""});
  a.Bass(bass, driving, 60);
  a.Arp(pluck, climbing, 30);
  a.Pads(pad, 25);
  a.Riser(wash, 16, 28);
  a.Fill(roll);

  // First theme: the lead calls, the brass answers.
  const auto verse = [&](int variation) {
    a.Section(8, "Am F C G");
    a.Drums({four, backbeat, sixteenths, ""});
    a.Bass(bass, variation == 0 ? driving : "R.OR.RO.R.ORFRO.", 60);
    a.Arp(pluck, variation == 0 ? climbing : "0.1.2.3.4.3.2.1.", 28);
    a.Melody(kLead, lead, 2, theme1 + rest2 + theme2 + rest2);
    a.Melody(kAnswer, brass, 2, rest2 + reply1 + rest2 + reply2);
  };
  verse(0);
  a.Crash(wash, 0, 36, 2);
  a.Section(8, "Am F C G Am F G E");
  a.Drums({four, backbeat, sixteenths, ""});
  a.Bass(bass, driving, 60);
  a.Arp(pluck, climbing, 28);
  a.Pads(pad, 22);
  a.Melody(kLead, lead, 2,
           "A4 . C5 . E5 . A5 G5  F5 . E5 . C5 . A4 .  G4 . C5 . E5 . G5 .  B5 . A5 . G5 . D5 . "
           "A5 . . . G5 . E5 .  F5 . A5 . C6 . A5 .  B5 . G5 . D5 . B4 .  G#4 . B4 . E5 . G#5 .");
  a.Melody(kAnswer, brass, 4,
           "E4 . . .  F4 . . .  E4 . . .  D4 . . .  C5 . . .  A4 . . .  "
           "B4 . . .  B4 . ^ .",
           -12);

  // Lift: the minor fourth and the dominant, snare doubling up.
  const auto lift = [&] {
    a.Section(4, "Dm Dm E E");
    a.Drums({four, "....s.......s.s.", sixteenths, ""});
    a.Bass(bass, "R.R.R.R.O.O.O.O.", 60);
    a.Arp(pluck, "0123012301230123", 32);
    a.Pads(pad, 30);
    a.Melody(kLead, lead, 4, "D5 . F5 .  A5 . . .  G#5 . B5 .  E5 . . .");
    a.Riser(wash, 32, 32);
    a.Fill(roll);
  };
  const std::string chorusLine =
      "C6 . . . A5 . C6 .  D6 . . . B5 . G5 .  E6 . . . C6 . B5 .  A5 . . . . . E5 . "
      "C6 . . . A5 . C6 .  D6 . . . B5 . D6 .  E6 . . . G6 . E6 .  B5 . . . G#5 . . .";
  const auto chorus = [&](int transpose, std::string_view ending) {
    a.Section(8, "F G Am Am F G C E", transpose);
    a.Drums({four, backbeat, "hHOHhHOHhHOHhHOH", ""});
    a.Bass(bass, "R.ORR.ORR.ORR.OA", 60);
    a.Pads(pad, 35);
    a.Arp(pluck, "0.3.1.4.2.5.1.4.", 18, 1);
    a.Melody(kLead, lead, 2, chorusLine);
    a.Melody(kAnswer, brass, 2,
             rest2 + rest1 + ". . . . A4 C5 E5 G5 " + rest2 + rest1 + std::string(ending));
    a.Crash(wash, 0, 40, 2);
  };
  lift();
  chorus(0, ". . . . E5 D5 B4 G#4");

  // The theme again, an octave up and pressed closer, the brass now holding under it.
  a.Section(8, "Am F C G");
  a.Drums({four, backbeat, sixteenths, "........t.......T......."});
  a.Bass(bass, "R.OR.RO.R.ORFRO.", 60);
  a.Arp(pluck, "0.1.2.3.4.3.2.1.", 25);
  a.Melody(kLead, lead, 2,
           theme1 + "E4 . G4 . C5 . B4 G4  D5 . B4 . G4 . D4 . " + theme1 +
               "A4 . G4 . E4 . C4 .  D4 . B3 . G3 . ^ .",
           12);
  a.Melody(kAnswer, brass, 8, "C5 . A4 . C5 . B4 .  C5 . A4 . G4 . B4 .");
  a.Fill(tomRun);
  chorus(0, ". . . . E5 D5 B4 G#4");

  // Breakdown: no drums, the theme slowed to quarter notes over open chords.
  a.Section(8, "Fmaj7 G Em7 Am Fmaj7 G Asus4 A");
  a.Bass(bass, "R...............", 60);
  a.Pads(pad, 42);
  a.Arp(pluck, "0.1.2.3.2.1.0.1.", 22);
  a.Melody(kLead, lead, 4,
           "A4 . C5 .  D5 . . .  E5 . D5 .  C5 . . .  A4 . C5 .  D5 . B4 .  A4 . . .  C#5 . . .");
  a.Melody(kAnswer, brass, 4,
           ". . . .  . . G4 A4  B4 . . .  . . E4 G4  . . . .  . . G4 B4  . . . .  E4 . . .");
  a.Section(4, "Dm Dm E E");
  a.Drums({"k...k...k...k...", "........s.s.ssss", "h.h.h.h.h.h.h.h.", ""});
  a.Bass(bass, "R.R.R.R.O.O.O.O.", 60);
  a.Arp(pluck, "0123012301230123", 32);
  a.Pads(pad, 32);
  a.Riser(wash, 64, 34);
  a.Fill(roll);

  // The chorus a whole tone up, then home to A minor.
  chorus(2, ". . . . F#5 E5 C#5 A#4");
  a.Section(8, "Am F C G Am F G E");
  a.Drums({four, backbeat, sixteenths, ""});
  a.Bass(bass, driving, 60);
  a.Arp(pluck, climbing, 28);
  a.Pads(pad, 25);
  a.Melody(kLead, lead, 2, theme1 + reply1 + theme2 + "B4 . . . G4 . D4 .  E4 . G#4 . B4 . ^ .");
  a.Melody(kAnswer, brass, 2, rest2 + reply2 + rest2 + rest2);
  a.Crash(wash, 0, 36, 2);

  // The way back round: the band thins to kick, bass and the arpeggio, as the song began.
  a.Section(4, "Am F G E");
  a.Drums({four, "............s...", "h.h.h.h.h.h.h.hO", ""});
  a.Bass(bass, "R.r.R.r.R.r.R.rA", 60);
  a.Arp(pluck, climbing, 25);
  a.Melody(kLead, lead, 2, "A5 . E5 . C5 . A4 .  ^ . . . . . . .");

  Song song{"Tunnel Run.xm", "A minor (B minor for the last chorus)", a.Finish(), 0};
  song.secondsBeforeRepeat = a.SecondsBeforeRepeat();
  return song;
}

}  // namespace korvane::xm
