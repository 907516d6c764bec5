// "Tunnel Run": a driving A-minor song with four-on-the-floor drums, octave bass and a saw lead.
#include "tools/xm/arrangement.h"
#include "tools/xm/instrument_synth.h"
#include "tools/xm/songs.h"

namespace korvane::xm {

Song TunnelRun() {
  SongBuilder song("Tunnel Run", kBandChannels, 6, 140);
  const Band band = AddBand(song, {SawLead(112), SawLead(190), Pluck(70), {80, 128, 176}});

  Groove groove;
  groove.kick = "x...x...x...x...";
  groove.snare = "....x.......x...";
  groove.hats = "o.x.o.x.o.x.o.xO";
  groove.bass = "R.OR.RO.R.OR.RO.";
  groove.arp =
      "01231023"
      "01231023";
  groove.arpOctaveShift = 0;
  groove.arpVolume = 22;
  groove.padVolume = 30;
  groove.echoDelay = 3;
  groove.echoVolume = 16;

  const Chord Am{"A", {"E4", "A4", "C5"}}, F{"F", {"F4", "A4", "C5"}}, C{"C", {"E4", "G4", "C5"}},
      G{"G", {"D4", "G4", "B4"}}, Em{"E", {"E4", "G4", "B4"}}, Dm{"D", {"F4", "A4", "D5"}},
      E{"E", {"E4", "G#4", "B4"}};
  const std::array<Chord, 4> verse{Am, F, C, G}, chorus{F, G, Em, Am}, bridge{Dm, F, G, E};

  Section intro{verse, ""};
  intro.arp = false;
  intro.fill = true;
  Section verseA{
      verse, "A4 . C5 . E5 . D5 C5  A4 . . . C5 . A4 G4  G4 . C5 . E5 . G5 E5  D5 . . . B4 . G4 ."};
  verseA.pads = false;
  Section verseB{
      verse, "A4 . C5 . E5 . A5 G5  F5 . E5 . C5 . A4 .  G4 . E5 . D5 . C5 .  B4 . D5 . G5 . ^ ."};
  verseB.fill = true;
  Section chorusA{
      chorus, "C6 . A5 . F5 . A5 .  B5 . G5 . D5 . B5 .  B5 . G5 . E5 . G5 B5  A5 . . . E5 . A5 ."};
  Section chorusB{
      chorus, "C6 . A5 . F5 . C6 .  D6 . B5 . G5 . D6 .  E6 . B5 . G5 . E5 .  A5 . . . . . ^ ."};
  chorusB.fill = true;
  Section breakdown{
      bridge, "D5 . . . F5 . . .  A5 . . . G5 . F5 .  G5 . . . D5 . . .  E5 . . . G#5 . B5 ."};
  breakdown.drums = false;
  breakdown.fill = true;

  const uint8_t introPattern = WriteSection(song, band, groove, intro);
  const uint8_t verseAPattern = WriteSection(song, band, groove, verseA);
  const uint8_t verseBPattern = WriteSection(song, band, groove, verseB);
  const uint8_t chorusAPattern = WriteSection(song, band, groove, chorusA);
  const uint8_t chorusBPattern = WriteSection(song, band, groove, chorusB);
  const uint8_t bridgePattern = WriteSection(song, band, groove, breakdown);
  song.SetOrder({introPattern, verseAPattern, verseBPattern, chorusAPattern, chorusBPattern,
                 bridgePattern, verseAPattern, verseBPattern, chorusAPattern, chorusBPattern});
  return Song{"Tunnel Run.xm", song.Result(), song.SecondsBeforeRepeat()};
}

}  // namespace korvane::xm
