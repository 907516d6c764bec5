// "Night Court": a calm D-minor song: soft pads, electric piano, a laid-back beat and a round bass.
#include "tools/xm/arrangement.h"
#include "tools/xm/instrument_synth.h"
#include "tools/xm/songs.h"

namespace korvane::xm {

Song NightCourt() {
  SongBuilder song("Night Court", kBandChannels, 6, 96);
  const Band band =
      AddBand(song, {ElectricPiano(120), ElectricPiano(200), Pluck(60), {70, 128, 186}});

  Groove groove;
  groove.kick = "x.........x.....";
  groove.snare = "....o.......x...";
  groove.hats = "x.o.x.o.x.o.x.oO";
  groove.bass = "R.....R...F...O.";
  groove.arp = "0.1.2.3.2.1.0.1.";
  groove.arpOctaveShift = 1;
  groove.arpVolume = 14;
  groove.padVolume = 40;
  groove.echoDelay = 6;
  groove.echoVolume = 22;

  const Chord Dm{"D", {"F4", "A4", "C5"}}, Bb{"Bb", {"F4", "A4", "D5"}},
      Gm{"G", {"F4", "Bb4", "D5"}}, A{"A", {"E4", "A4", "C#5"}};
  const std::array<Chord, 4> verse{Dm, Bb, Gm, A}, turn{Gm, Dm, Bb, A};

  Section intro{verse, ""};
  intro.drums = false;
  intro.arp = false;
  Section themeA{
      verse, "A4 . . C5 . D5 . .  F5 . . E5 . D5 . .  D5 . Bb4 . . G4 . .  A4 . . . C#5 . E5 ."};
  themeA.arp = false;
  Section themeB{
      verse, "F5 . . E5 . D5 . A4  . . D5 . F5 . A5 .  G5 . F5 . D5 . Bb4 .  C#5 . . . A4 . . ."};
  themeB.fill = true;
  Section middle{
      turn, "D5 . F5 . G5 . A5 .  A5 . . . G5 F5 . .  F5 . D5 . F5 . G5 .  E5 . . . C#5 . . ."};
  Section quiet{verse,
                "A4 . . C5 . D5 . .  F5 . . E5 . D5 . .  D5 . Bb4 . . G4 . .  A4 . . . ^ . . ."};
  quiet.drums = false;

  const uint8_t introPattern = WriteSection(song, band, groove, intro);
  const uint8_t themeAPattern = WriteSection(song, band, groove, themeA);
  const uint8_t themeBPattern = WriteSection(song, band, groove, themeB);
  const uint8_t middlePattern = WriteSection(song, band, groove, middle);
  const uint8_t quietPattern = WriteSection(song, band, groove, quiet);
  song.SetOrder({introPattern, themeAPattern, themeBPattern, middlePattern, quietPattern,
                 themeBPattern, middlePattern});
  return Song{"Night Court.xm", song.Result(), song.SecondsBeforeRepeat()};
}

}  // namespace korvane::xm
