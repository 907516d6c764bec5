// "Far Wall": slow and spacious, F Lydian, 80 BPM. Glassy pads, a bell melody with long echoes,
// a round sub bass and a soft kick with a rim and a shaker; the middle drops a major third to
// D-flat, where strings take the tune, before the long way home.
#include "tools/xm/arranger.h"
#include "tools/xm/instrument_synth.h"
#include "tools/xm/songs.h"

namespace korvane::xm {

Song FarWall() {
  Arranger a("Far Wall", 80);
  const uint8_t kick = a.AddInstrument(
      Kick({.startHz = 90, .endHz = 40, .drop = 0.06, .decay = 0.2, .click = 0.05, .drive = 1.2}));
  const uint8_t rim = a.AddInstrument(Rim());
  const uint8_t shaker = a.AddInstrument(Shaker(47));
  const uint8_t bass = a.AddInstrument(SubBass());
  const Voice bell{a.AddInstrument(Bell(110)), 60};
  const Voice keys{a.AddInstrument(ElectricPiano(160)), 44};
  const Voice strings{a.AddInstrument(Strings(96)), 50, 0x24};
  const uint8_t pad = a.AddInstrument(GlassPad(128));
  a.SetKit('k', {kick, 60});
  a.SetKit('q', {kick, 36});
  a.SetKit('r', {rim, 40});
  a.SetKit('R', {rim, 22, NoteNumber("A4")});
  a.SetKit('x', {shaker, 34});
  a.SetKit('y', {shaker, 18});
  a.SetBassFloor("E1");
  a.SetPadRange("F3", "G5");
  a.SetPadPanning({64, 128, 192});
  a.Echo(kLead, kLeadEcho, 6, 45, 210);
  a.Echo(kArp, kAnswerEcho, 4, 40, 50);
  a.SetMixVolume(64);

  constexpr std::string_view shakers = "x.y.x.y.x.y.x.yy";
  constexpr std::string_view slowKick = "k.........q.....";
  constexpr std::string_view rims = "........r.......";
  const std::string rest1 = "^ . . . . . . . ";  // a bar's rest, letting go of what rang

  // The bell theme in eighth notes, two bars a phrase, each ending in a blank.
  const std::string rise = "C5 . . . E5 . G5 .  B5 . . . . . A5 . ";
  const std::string fall = "G5 . . . E5 . D5 .  E5 . . . . . . . ";
  const std::string answer = "A5 . . . G5 . E5 .  D5 . . . B4 . . . ";
  const std::string home = "B4 . . . D5 . G5 .  E5 . . . . . . . ";

  // Intro: the pads open and the keys turn slowly.
  a.Section(4, "Fmaj7 G/F Em7 Am7");
  a.Pads(pad, 36);
  a.Arp(keys.instrument, "0...1...2...1...", 34);
  a.Drums({"", "", "", shakers});

  // The bell theme with its long echo; bass and the soft beat arrive.
  a.Section(8, "Fmaj7 G/F Em7 Am7");
  a.Drums({slowKick, "", rims, shakers});
  a.Bass(bass, "R.......F.......", 38);
  a.Pads(pad, 30);
  a.Arp(keys.instrument, "0...1...2...1...", 28);
  a.Melody(kLead, bell, 2, rise + fall + answer + home);

  // Again, the strings answering each phrase from below.
  a.Section(8, "Fmaj7 G/F Em7 Am7 Dm7 G/F Em7 Am7");
  a.Drums({slowKick, "", "........r.....R.", shakers});
  a.Bass(bass, "R.......F.....R.", 38);
  a.Pads(pad, 28);
  a.Melody(kLead, bell, 2,
           rise + rest1 + rest1 + "D5 . . . F5 . A5 .  B5 . . . . . A5 . " + rest1 + rest1);
  a.Melody(kAnswer, strings, 4,
           ". . . .  . . . .  E4 . . .  D4 . C4 .  . . ^ .  . . . .  G4 . . .  E4 . . .");

  // The middle: a major third down, in D-flat; strings take the tune, the bell answers.
  a.Section(8, "Fmaj7 G/F Em7 Am7 Dm7 G/F Em7 Am7", -4);
  a.Drums({"k...............", "", "", "x...x...x...x..."});
  a.Bass(bass, "R...............", 36);
  a.Pads(pad, 34);
  a.Melody(kAnswer, strings, 2,
           "A4 . . . C5 . E5 .  D5 . . . . . B4 .  G4 . . . B4 . D5 .  C5 . . . . . . . "
           "F4 . A4 . C5 . E5 .  D5 . . . B4 . G4 .  B4 . . . . . A4 .  A4 . . . . . ^ . ");
  a.Melody(kLead, bell, 4,
           ". . . .  . . G5 .  . . . .  . . E5 .  . . . .  . . D5 .  . . . .  . . C5 .", 0);
  // The way back: a minor turn that lands on the home chord's fifth.
  a.Section(4, "Gm7 C7sus4 Gm7 C7sus4");
  a.Drums({slowKick, "", rims, shakers});
  a.Bass(bass, "R.......R.....A.", 38);
  a.Pads(pad, 30);
  a.Arp(keys.instrument, "0.1.2.1.0.1.2.1.", 30);
  a.Melody(kAnswer, strings, 4, "D5 . . . . . . .  E5 . . . F5 . G5 .");

  // The bell theme again, higher, with the keys weaving beneath.
  a.Section(8, "Fmaj7 G/F Em7 Am7 Dm7 G/F Em7 Am7");
  a.Drums({slowKick, "", "........r.....R.", shakers});
  a.Bass(bass, "R.......F.....R.", 38);
  a.Pads(pad, 28);
  a.Arp(keys.instrument, "0.2.1.3.0.2.1.3.", 26);
  a.Melody(kLead, bell, 2, rise + fall + answer + home, 12);
  // Tail: the theme slowed to half speed, the beat thinning away.
  a.Section(8, "Fmaj7 G/F Em7 Am7 Dm7 G/F Em7 Am7");
  a.Drums({"k...............", "", rims, shakers});
  a.Bass(bass, "R...............", 36);
  a.Pads(pad, 32);
  a.Arp(keys.instrument, "0...1...2...1...", 28);
  a.Melody(kLead, bell, 4,
           "C5 . . .  E5 . G5 .  B5 . . .  A5 . . .  G5 . . .  E5 . D5 .  "
           "E5 . . .  . . . .");
  a.Melody(kAnswer, strings, 4,
           ". . . . A4 . . .  . . . . G4 . . .  . . . . F4 . . .  "
           ". . . . E4 . . .");

  // Outro: pads, keys and the shaker, as it began.
  a.Section(4, "Fmaj7 G/F Em7 Am7");
  a.Pads(pad, 36);
  a.Arp(keys.instrument, "0...1...2...1...", 32);
  a.Drums({"", "", "", shakers});

  Song song{"Far Wall.xm", "F Lydian (a middle in D-flat Lydian)", a.Finish(), 0};
  song.secondsBeforeRepeat = a.SecondsBeforeRepeat();
  return song;
}

}  // namespace korvane::xm
