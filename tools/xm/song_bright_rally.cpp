// "Bright Rally": a bouncy C-major song with a pulse lead, octave-hopping bass and arpeggio stabs.
#include "tools/xm/arrangement.h"
#include "tools/xm/instrument_synth.h"
#include "tools/xm/songs.h"

namespace korvane::xm {

Song BrightRally() {
  SongBuilder song("Bright Rally", kBandChannels, 5, 125);
  const Band band = AddBand(song, {PulseLead(128), PulseLead(60), PulseLead(196), {90, 128, 166}});

  Groove groove;
  groove.kick = "x.....x.x.......";
  groove.snare = "....x.......x..o";
  groove.hats = "xoxoxoxOxoxoxoxo";
  groove.bass = "R.O.R.O.R.O.R.OF";
  groove.arp = "..s^..s^..s^..s^";
  groove.arpVolume = 20;
  groove.padVolume = 22;
  groove.echoDelay = 3;
  groove.echoVolume = 14;

  const Chord C{"C", {"C4", "E4", "G4"}}, G{"G", {"G3", "B3", "D4"}}, Am{"A", {"A3", "C4", "E4"}},
      F{"F", {"F3", "A3", "C4"}}, Dm{"D", {"D4", "F4", "A4"}}, Em{"E", {"E4", "G4", "B4"}};
  const std::array<Chord, 4> verse{C, G, Am, F}, chorus{F, G, C, Am}, bridge{Dm, G, Em, Am};

  Section intro{verse, ""};
  intro.pads = false;
  intro.fill = true;
  Section verseA{
      verse, "E5 . G5 . C6 . G5 .  D5 . G5 . B5 . G5 .  C5 . E5 . A5 . G5 E5  F5 . A5 . G5 . E5 ."};
  verseA.pads = false;
  Section verseB{
      verse, "E5 . G5 . C6 . D6 .  B5 . G5 . D5 . G5 .  A5 . G5 . E5 . C5 .  D5 . E5 . F5 . G5 ."};
  verseB.fill = true;
  Section chorusA{
      chorus, "A5 . A5 . C6 . A5 .  B5 . B5 . D6 . B5 .  C6 . G5 . E5 . G5 .  A5 . . . G5 . E5 ."};
  Section chorusB{
      chorus, "A5 . C6 . F6 . E6 .  D6 . B5 . G5 . B5 .  C6 . E6 . G6 . E6 .  C6 . . . . . ^ ."};
  chorusB.fill = true;
  Section breakdown{bridge,
                    "F5 . . D5 . . F5 .  G5 . . D5 . . B4 .  E5 . . G5 . . B5 .  A5 . . . ^ . . ."};
  breakdown.drums = false;
  breakdown.fill = true;

  const uint8_t introPattern = WriteSection(song, band, groove, intro);
  const uint8_t verseAPattern = WriteSection(song, band, groove, verseA);
  const uint8_t verseBPattern = WriteSection(song, band, groove, verseB);
  const uint8_t chorusAPattern = WriteSection(song, band, groove, chorusA);
  const uint8_t chorusBPattern = WriteSection(song, band, groove, chorusB);
  const uint8_t bridgePattern = WriteSection(song, band, groove, breakdown);
  song.SetOrder({introPattern, verseAPattern, verseBPattern, chorusAPattern, chorusBPattern,
                 bridgePattern, verseAPattern, verseBPattern, chorusAPattern, chorusBPattern,
                 introPattern});
  return Song{"Bright Rally.xm", song.Result(), song.SecondsBeforeRepeat()};
}

}  // namespace korvane::xm
