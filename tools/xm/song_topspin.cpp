// "Topspin": funky, G Dorian, 112 BPM, swung sixteenths. A slap bass, clav chops, claps and a
// brass riff that the clav answers; a breakdown for bass and drums, a bridge in E-flat major.
#include "tools/xm/arranger.h"
#include "tools/xm/instrument_synth.h"
#include "tools/xm/songs.h"

namespace korvane::xm {

Song Topspin() {
  Arranger a("Topspin", 112);
  const uint8_t kick = a.AddInstrument(
      Kick({.startHz = 140, .endHz = 50, .drop = 0.03, .decay = 0.1, .click = 0.3}));
  const uint8_t clap = a.AddInstrument(Clap(0.07, 53));
  const uint8_t hat = a.AddInstrument(ClosedHat(0.016, 7500, 59));
  const uint8_t open = a.AddInstrument(OpenHat(61));
  const uint8_t rim = a.AddInstrument(Rim());
  const uint8_t bass = a.AddInstrument(SlapBass());
  const Voice brass{a.AddInstrument(Brass(96)), 54, 0x46, 0x50};
  const Voice clav{a.AddInstrument(Clav(176)), 54};
  const Voice keys{a.AddInstrument(ElectricPiano(128)), 44};
  const uint8_t pad = a.AddInstrument(WarmPad(128));
  a.SetKit('k', {kick, 64});
  a.SetKit('q', {kick, 38});
  a.SetKit('c', {clap, 64});
  a.SetKit('h', {hat, 36});
  a.SetKit('j', {hat, 20});
  a.SetKit('O', {open, 36});
  a.SetKit('r', {rim, 36});
  a.SetBassFloor("F1");
  a.SetPadRange("F3", "F5");
  a.SetSwing(1);
  // The echoes keep the swing: the brass's from a copy of the brass placed across, the clav's in
  // the clav's own place.
  a.Echo(kLead, kLeadEcho, 4, 34, 0, a.AddInstrument(Brass(200)));
  a.Echo(kAnswer, kAnswerEcho, 4, 34, 0);
  a.SetMixVolume(64);

  constexpr std::string_view funkKick = "k..k..k...k..q..";
  constexpr std::string_view claps = "....c.......c...";
  constexpr std::string_view swingHats = "hjhjhjhOhjhjhjhj";
  constexpr std::string_view slap = "R..O.R..R.rO..RO";
  constexpr std::string_view walk = "R..O.R..F.rO.TSA";
  constexpr std::string_view chops = ".x.o..x..x.o..x.";
  const std::string rest1 = ". . . . . . . . ";
  const std::string rest2 = rest1 + rest1;

  // The brass riff (two bars) and the clav's answer, sixteenth notes.
  const std::string riff =
      "G4 . Bb4 . C5 . D5 . . . F5 . D5 . . .  C5 . . Bb4 . . G4 . E4 . G4 . . . ^ . ";
  const std::string riffHigh =
      "G5 . Bb5 . C6 . D6 . . . F6 . D6 . . .  C6 . . Bb5 . . G5 . E5 . G5 . . . ^ . ";
  const std::string clavAnswer =
      ". . . . . . . . . . . . . . . .  D5 . E5 . G5 . . . A5 . G5 . E5 . D5 . ";
  const std::string silence2 = ". . . . . . . . . . . . . . . .  . . . . . . . . . . . . . . . . ";

  // Intro: the rhythm section sets the groove.
  a.Section(4, "Gm7 C7");
  a.Drums({funkKick, claps, swingHats, ""});
  a.Bass(bass, slap, 48);

  const auto vamp = [&](const std::string& lead, const std::string& answer, int variation) {
    a.Section(8, "Gm7 C7");
    a.Drums({funkKick, claps, swingHats, variation == 0 ? "" : "..r.....r..r...."});
    a.Bass(bass, variation == 0 ? slap : walk, 48);
    a.Stabs(clav.instrument, chops, 36);
    a.Melody(kLead, brass, 1, lead);
    a.Melody(kAnswer, clav, 1, answer);
  };
  vamp(riff + silence2 + riff + silence2, silence2 + clavAnswer + silence2 + clavAnswer, 0);
  vamp(riff + riff + riffHigh + riff, silence2 + silence2 + silence2 + silence2, 1);

  // Second theme: the circle of fourths, the brass in long notes.
  const auto circle = [&](bool decorated) {
    a.Section(8, "Cm7 F7 Bbmaj7 Ebmaj7 Am7b5 D7 Gm7 D7");
    a.Drums({funkKick, claps, "hjhjhOhjhjhjhOhj", ""});
    a.Bass(bass, walk, 48);
    a.Pads(pad, 26);
    a.Melody(kLead, brass, 4,
             decorated ? "G5 . Eb5 .  F5 . A5 .  D5 . F5 .  G5 . . .  "
                         "Eb5 . C5 .  F#5 . A5 .  Bb5 . A5 .  F#5 . . ."
                       : "Eb5 . . .  Eb5 . . .  D5 . . .  D5 . . .  "
                         "C5 . . .  C5 . . .  Bb4 . . .  A4 . . .");
    a.Melody(kAnswer, clav, 2,
             rest1 + ". . . . C5 D5 Eb5 . " + rest1 + ". . . . G4 A4 Bb4 . " + rest1 +
                 ". . . . A4 C5 D5 . " + rest1 + ". . . . F#4 A4 C5 . ");
  };
  circle(false);
  vamp(riff + silence2 + riff + silence2, silence2 + clavAnswer + silence2 + clavAnswer, 1);

  // Breakdown: bass and drums alone, then the keys creep in.
  a.Section(4, "Gm7 C7");
  a.Drums({"k..k..k...k.....", "....c.......c...", "h.h.h.h.h.h.h.h.", ""});
  a.Bass(bass, "R..O.R.FR.rO.SOA", 50);
  a.Section(4, "Gm7 C7");
  a.Drums({funkKick, claps, swingHats, ""});
  a.Bass(bass, walk, 48);
  a.Arp(keys.instrument, "0..1..2...1..0..", 36);

  // Bridge: E-flat major in half time, keys and pad, the brass singing.
  a.Section(8, "Ebmaj7 F Dm7 Gm7 Ebmaj7 F D7sus4 D7");
  a.Drums({"k.........k.....", "........c.......", "h...h...h...h...", ""});
  a.Bass(bass, "R.......R.....F.", 56);
  a.Pads(pad, 30);
  a.Arp(keys.instrument, "0.1.2.1.0.1.2.1.", 30);
  a.Melody(kLead, brass, 2,
           "G5 . . . F5 . D5 .  F5 . . . . . C5 .  D5 . . . C5 . A4 .  Bb4 . . . . . D5 . "
           "G5 . . . F5 . D5 .  A5 . . . G5 . F5 .  G5 . . . . . F#5 .  F#5 . . . . . ^ . ");

  // The riff comes home, the clav now leading and the brass answering an octave up.
  vamp(silence2 + riff + silence2 + riff, clavAnswer + silence2 + clavAnswer + silence2, 0);
  circle(true);

  // Outro: the rhythm section on its own, as it started.
  a.Section(4, "Gm7 C7");
  a.Drums({funkKick, claps, swingHats, ""});
  a.Bass(bass, slap, 48);
  a.Melody(kLead, brass, 1, riff + silence2);

  Song song{"Topspin.xm", "G Dorian (a bridge in E-flat major)", a.Finish(), 0};
  song.secondsBeforeRepeat = a.SecondsBeforeRepeat();
  return song;
}

}  // namespace korvane::xm
