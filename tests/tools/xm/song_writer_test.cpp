// The song writer's pieces: notes and chords by name, voicings, the score's cutting into
// patterns, and what each part's figures and tokens write into the module.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/xm/arranger.h"
#include "tools/xm/harmony.h"
#include "tools/xm/score.h"

namespace korvane::xm {

// How a failing check shows a cell.
void PrintTo(const Cell& c, std::ostream* out) {
  *out << "{note " << int{c.note} << ", instrument " << int{c.instrument} << ", volume "
       << int{c.volume} << ", effect " << int{c.effect} << ", param " << int{c.param} << "}";
}

namespace {

// The cell a module plays at a row counted from the song's start.
Cell PlayedCell(const Module& module, int row, int channel) {
  // Rows are counted across the order table: each entry's pattern length is subtracted until the
  // row falls inside one, so with 16-row patterns row 20 is row 4 of the second entry.
  for (uint8_t entry : module.order) {
    // at() throws std::out_of_range if an order entry names a pattern the module lacks.
    const Pattern& pattern = module.patterns.at(entry);
    if (row < pattern.rows) return pattern.At(row, channel);
    row -= pattern.rows;
  }
  // Reached only when the row is at or past the summed length of every ordered pattern.
  throw std::out_of_range("past the song's end");
}

// Note numbers count semitones with C0 as 1, so C4 is 4 * 12 + 1 = 49 and A4 is 58, as the cases
// below check.
constexpr uint8_t kNoteC4 = 49;

// A result of 0 means the name is refused. The octave belongs to the letter and the accidental
// shifts from there, so Cb4 is 48 and B#3 is C4's 49. Only C0 to B7 are accepted. A missing or
// two-digit octave, an unknown letter and the empty name all give 0.
TEST(Harmony, NamesNotesWithSharpsFlatsAndTheLetterOwnOctave) {
  const struct {
    const char* name;
    int note;
  } cases[] = {{"C4", 49},  {"A4", 58}, {"F#2", 31}, {"Bb3", 47}, {"Cb4", 48},
               {"B#3", 49}, {"C0", 1},  {"B7", 96},  {"H4", 0},   {"C8", 0},
               {"C", 0},    {"C#", 0},  {"C44", 0},  {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(NoteNumber(c.name), c.note) << c.name;
}

// Root and bass are pitch classes with C as 0, so Am gives 9 and F gives 5. Tones are ascending
// semitone intervals above the root, so a ninth shows as 14. A slash chord changes only the bass:
// Eb/G keeps root 3 and has bass 7.
TEST(Harmony, ReadsChordNamesIntoRootBassAndTones) {
  const struct {
    const char* name;
    int root;
    int bass;
    std::vector<int> tones;
  } cases[] = {
      {"Am", 9, 9, {0, 3, 7}},           {"F", 5, 5, {0, 4, 7}},
      {"Bbmaj7", 10, 10, {0, 4, 7, 11}}, {"F#m7", 6, 6, {0, 3, 7, 10}},
      {"G7", 7, 7, {0, 4, 7, 10}},       {"Cm9", 0, 0, {0, 3, 7, 10, 14}},
      {"Eb/G", 3, 7, {0, 4, 7}},         {"D7sus4", 2, 2, {0, 5, 7, 10}},
      {"Am7b5", 9, 9, {0, 3, 6, 10}},    {"E5", 4, 4, {0, 7}},
  };
  for (const auto& c : cases) {
    const auto chord = ParseChord(c.name);
    ASSERT_TRUE(chord.has_value()) << c.name;
    EXPECT_EQ(chord->root, c.root) << c.name;
    EXPECT_EQ(chord->bass, c.bass) << c.name;
    EXPECT_EQ(chord->tones, c.tones) << c.name;
  }
  // Refused: empty, an unknown letter, an unknown quality, a slash with no bass or a bad one, and
  // a lower-case root.
  for (const char* bad : {"", "H", "Cx", "Am/", "Am/H", "am"}) EXPECT_FALSE(ParseChord(bad)) << bad;
}

// VoiceChord takes the chord, the voice count, the low and high range ends and the previous
// voicing. An empty previous voicing means nothing to move from.
TEST(Harmony, VoicesMoveAsLittleAsTheyCanAndDropTheFifthFirst) {
  // The same pad range the Writing fixture sets.
  const uint8_t low = NoteNumber("E3"), high = NoteNumber("D5");
  const struct {
    const char* chord;
    std::vector<const char*> previous;
    std::vector<const char*> expected;
  } cases[] = {
      // Alone: as close and as central as the range allows.
      {"C", {}, {"C4", "E4", "G4"}},
      // C to F: the common tone C stays, E and G step up to F and A.
      {"F", {"C4", "E4", "G4"}, {"C4", "F4", "A4"}},
      // Am to G: each voice moves by a step at most.
      {"G", {"C4", "E4", "A4"}, {"B3", "D4", "G4"}},
      // Four tones, three voices: the fifth goes, the seventh stays.
      {"Cmaj7", {"C4", "E4", "G4"}, {"C4", "E4", "B4"}},
      // Two tones, three voices: the root is doubled an octave up.
      {"A5", {"C4", "E4", "A4"}, {"E4", "A4", "A3"}},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> previous;
    for (const char* name : c.previous) previous.push_back(NoteNumber(name));
    std::vector<uint8_t> expected;
    for (const char* name : c.expected) expected.push_back(NoteNumber(name));
    // The result is compared as an ascending list, so each case's expected notes are sorted first.
    // A3, listed last in the A5 case, sorts first.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(VoiceChord(*ParseChord(c.chord), 3, low, high, previous), expected) << c.chord;
  }
}

// A 2-channel score of 10 rows, cut every 4 rows.
TEST(Score, CutsIntoPatternsAndSharesRepeatedStretches) {
  Score score(2);
  score.Extend(10);
  score.At(0, 0) = Cell{kNoteC4, 1};
  score.At(4, 0) = Cell{kNoteC4, 2};
  score.At(8, 1) = Cell{kNoteC4, 1};  // rows 8 and 9: a shorter last stretch
  Module module;
  // The second CutIntoPatterns below reuses this module, and its checks show the order and
  // patterns are replaced, not appended to.
  CutIntoPatterns(score, 4, module);
  // Rows 0-3 and 4-7 differ in the instrument; rows 8-9 are a stretch of their own.
  ASSERT_EQ(module.order.size(), 3u);
  EXPECT_EQ(module.patterns.size(), 3u);
  // The last stretch keeps its own 2 rows instead of being padded to 4.
  EXPECT_EQ(module.patterns[module.order[2]].rows, 2);

  Score repeated(2);
  repeated.Extend(12);
  for (int row : {0, 4, 8}) repeated.At(row, 1) = Cell{kNoteC4, 3};
  CutIntoPatterns(repeated, 4, module);
  // Three identical 4-row stretches, each with one note on row 0 of channel 1, become one pattern
  // played three times.
  EXPECT_EQ(module.order, (std::vector<uint8_t>{0, 0, 0}));
  EXPECT_EQ(module.patterns.size(), 1u);
  // Only rows 0 to 9 exist after Extend(10).
  EXPECT_THROW(score.At(10, 0), std::out_of_range);
}

// A small song to write parts into: two bars of the chords given at 125 BPM.
class Writing : public ::testing::Test {
 protected:
  // Two instruments let the checks tell parts apart by the instrument number a cell carries.
  Writing() : song("test", 125) {
    sound = song.AddInstrument(Instrument{});
    other = song.AddInstrument(Instrument{});
    // Every bass note the tests expect lies at or above this floor. With Am, 'L' gives E1 but 'F'
    // gives E2.
    song.SetBassFloor("E1");
    song.SetPadRange("E3", "D5");
  }
  Module Finish() { return song.Finish(); }

  Arranger song;
  uint8_t sound = 0;
  uint8_t other = 0;
};

// One symbol on one row of a 32-row figure: two bars of 16 rows, one chord per bar. On Am: R is
// root A1, O is the octave A2, F is the fifth E2, L is the fifth below E1 and T is the third C2. S
// gives G7's seventh F2, and A2 on Am. A comma splits a bar between two chords.
TEST(BassFigures, EachSymbolFollowsTheChordOfItsRow) {
  const struct {
    const char* chords;
    char symbol;
    int row;
    const char* note;
  } cases[] = {
      {"Am F", 'R', 0, "A1"},   {"Am F", 'O', 0, "A2"},  {"Am F", 'F', 0, "E2"},
      {"Am F", 'L', 0, "E1"},   {"Am F", 'T', 0, "C2"},  {"Am F", 'S', 0, "A2"},
      {"G7 C", 'S', 0, "F2"},   {"Am F", 'R', 16, "F1"}, {"C/E G", 'R', 0, "E1"},
      {"Am F", 'A', 15, "E1"},   // a semitone under the next chord's root
      {"Am F", 'A', 31, "G#1"},  // the last bar leads back to the first chord
      {"Am,G F", 'R', 8, "G1"},  // a shared bar changes chord halfway
  };
  for (const auto& c : cases) {
    Arranger arranger("bass", 125);
    const uint8_t bass = arranger.AddInstrument(Instrument{});
    arranger.SetBassFloor("E1");
    arranger.Section(2, c.chords);
    std::string figure(32, '.');
    figure[static_cast<size_t>(c.row)] = c.symbol;
    arranger.Bass(bass, figure, 40);
    const Cell cell = PlayedCell(arranger.Finish(), c.row, kBass);
    EXPECT_EQ(cell.note, NoteNumber(c.note)) << c.chords << " " << c.symbol << " row " << c.row;
    // The XM volume column stores a volume v as 0x10 + v.
    EXPECT_EQ(cell.volume, 0x10 + 40);
  }
}

// Without its blank the figure has 8 symbols, repeated over 32 rows. Row 8 repeats row 0, and row
// 28 is the '^' of the fourth pass (3 * 8 + 4). The lower-case r sounds at 30 where R sounds at
// 50.
TEST_F(Writing, BassFigureRepeatsAndLowerCaseIsSofter) {
  song.Section(2, "Am");
  song.Bass(sound, "R.r. ^...", 50);  // blanks are for reading only
  const Module module = Finish();
  EXPECT_EQ(PlayedCell(module, 0, kBass), (Cell{NoteNumber("A1"), sound, 0x10 + 50}));
  EXPECT_EQ(PlayedCell(module, 2, kBass), (Cell{NoteNumber("A1"), sound, 0x10 + 30}));
  EXPECT_EQ(PlayedCell(module, 4, kBass).note, kKeyOff);
  EXPECT_EQ(PlayedCell(module, 8, kBass), PlayedCell(module, 0, kBass));
  EXPECT_EQ(PlayedCell(module, 28, kBass).note, kKeyOff);
}

// The voice gives the instrument, volume, vibrato parameter and portamento parameter. Each token
// takes two rows, and the leading ". " puts it on row 2. ":20" overrides the volume, and a shift
// of 12 raises it an octave. '~' and '/' carry on into the second row with parameter 0. A bare '~'
// writes vibrato with no note.
TEST(MelodyTokens, WriteNotesVolumesReleasesAndEffects) {
  constexpr uint8_t sound = 1;
  const Voice voice{sound, 44, 0x37, 0x20};
  const struct {
    const char* token;
    int shift;
    Cell first;
    Cell second;  // the row after, inside the token's two-row step
  } cases[] = {
      {"A4", 0, {NoteNumber("A4"), sound, 0x10 + 44}, {}},
      {"A4:20", 0, {NoteNumber("A4"), sound, 0x10 + 20}, {}},
      {"A4", 12, {NoteNumber("A5"), sound, 0x10 + 44}, {}},
      {"A4~",
       0,
       {NoteNumber("A4"), sound, 0x10 + 44, fx::kVibrato, 0x37},
       {0, 0, 0, fx::kVibrato, 0}},
      {"A4/",
       0,
       {NoteNumber("A4"), sound, 0x10 + 44, fx::kTonePortamento, 0x20},
       {0, 0, 0, fx::kTonePortamento, 0}},
      {"~", 0, {0, 0, 0, fx::kVibrato, 0}, {0, 0, 0, fx::kVibrato, 0}},
      {"^", 0, {kKeyOff}, {}},
  };
  for (const auto& c : cases) {
    Arranger arranger("melody", 125);
    arranger.AddInstrument(Instrument{});
    // The third argument is a transposition in semitones, here none.
    arranger.Section(1, "C", 0);
    arranger.Melody(kLead, voice, 2, std::string(". ") + c.token, c.shift);
    const Module module = arranger.Finish();
    EXPECT_EQ(PlayedCell(module, 2, kLead), c.first) << c.token;
    EXPECT_EQ(PlayedCell(module, 3, kLead), c.second) << c.token;
  }
}

// The second section starts at row 16 and is 2 semitones up. ". C5" with a step of 4 puts D5 on
// row 20. Bass root D sits at D2 because D1 is under the E1 floor. The lead and pad notes still
// ringing from the first section get key-offs on row 16.
TEST_F(Writing, ASectionMovesItsMelodyAndChordsAndReleasesWhatRangOn) {
  song.Section(1, "C");
  song.Melody(kLead, {sound, 40}, 4, "C5 . . .");
  song.Section(1, "C", 2);
  song.Melody(kLead, {sound, 40}, 4, ". C5 . .");
  song.Bass(sound, "R...............", 40);
  const Module module = Finish();
  EXPECT_EQ(PlayedCell(module, 16, kLead).note, kKeyOff);
  EXPECT_EQ(PlayedCell(module, 20, kLead).note, NoteNumber("D5"));
  EXPECT_EQ(PlayedCell(module, 16, kBass).note, NoteNumber("D2"));
  EXPECT_EQ(PlayedCell(module, 16, kPad0).note, kKeyOff);
}

// A step of 0 is refused. Three tokens of 8 rows need 24 rows but the section has 16. A bad chord
// fails in Section, while a bad melody note is only found by Finish.
TEST_F(Writing, MelodiesMustFitTheirSectionAndChordsMustBeKnown) {
  song.Section(1, "C");
  EXPECT_THROW(song.Melody(kLead, {sound}, 0, "C4"), std::invalid_argument);
  EXPECT_THROW(song.Melody(kLead, {sound}, 8, "C4 D4 E4"), std::out_of_range);
  EXPECT_THROW(song.Section(1, "Cx"), std::invalid_argument);
  song.Melody(kLead, {sound}, 2, "C4 H4");
  EXPECT_THROW(Finish(), std::invalid_argument);
}

// Kit 't' names its own note G3. The others play C4, as the kick cell shows. Each drum line
// repeats over the 32 rows, so "k..." hits every 4 rows. A fill takes the last 4 rows. The second
// fill's empty perc line leaves the first fill's "t.t." in place, while its kick line replaces
// rows 28 to 31.
TEST_F(Writing, DrumLinesRepeatOverTheSectionAndAFillTakesItsEnd) {
  song.SetKit('k', {sound, 60});
  song.SetKit('t', {other, 50, NoteNumber("G3")});
  song.Section(2, "C");
  song.Drums({"k...", "", "", ""});
  song.Fill({"", "", "", "t.t."});
  song.Fill({"kkkk", "", "", ""});
  const Module module = Finish();
  const Cell kick{kNoteC4, sound, 0x10 + 60};
  for (int row : {0, 4, 24}) EXPECT_EQ(PlayedCell(module, row, kKick), kick) << row;
  for (int row : {28, 29, 30, 31}) EXPECT_EQ(PlayedCell(module, row, kKick), kick) << row;
  EXPECT_EQ(PlayedCell(module, 30, kPerc), (Cell{NoteNumber("G3"), other, 0x10 + 50}));
  EXPECT_EQ(PlayedCell(module, 31, kPerc), Cell{});

  // No instrument and no kit letter 'x': the unknown letter is only reported by Finish.
  Arranger unknown("drums", 125);
  unknown.Section(1, "C");
  unknown.Drums({"x...", "", "", ""});
  EXPECT_THROW(unknown.Finish(), std::invalid_argument);
}

// On the strike row each pad voice gets its panning as an effect. Voices are numbered from the
// lowest note up. At row 16 the F chord leaves kPad0's C4 sounding with an empty cell and
// re-strikes only the two that move.
TEST_F(Writing, PadsStrikeTheVoicingAndHoldTonesTheNextChordShares) {
  song.SetPadPanning({40, 128, 216});
  song.Section(2, "C F");
  song.Pads(sound, 30);
  const Module module = Finish();
  const char* first[] = {"C4", "E4", "G4"};
  const uint8_t places[] = {40, 128, 216};
  for (int v = 0; v < 3; ++v) {
    EXPECT_EQ(PlayedCell(module, 0, kPad0 + v),
              (Cell{NoteNumber(first[v]), sound, 0x10 + 30, fx::kPanning, places[v]}));
  }
  // F keeps C4 ringing and moves the other two voices.
  EXPECT_EQ(PlayedCell(module, 16, kPad0), Cell{});
  EXPECT_EQ(PlayedCell(module, 16, kPad1).note, NoteNumber("F4"));
  EXPECT_EQ(PlayedCell(module, 16, kPad2).note, NoteNumber("A4"));
}

// Digits pick chord voices upward across octaves. 's' writes the root with the XM arpeggio effect,
// whose 0x47 adds 4 and then 7 semitones. The blank is for reading, so '^' lands on row 7.
TEST_F(Writing, ArpeggiosPickChordVoicesAndFastArpeggiosUseTheEffect) {
  song.Section(1, "C");
  song.Arp(sound, "0123 45s^", 30);
  const Module module = Finish();
  const char* expected[] = {"C4", "E4", "G4", "C5", "E5", "G5"};
  for (int row = 0; row < 6; ++row)
    EXPECT_EQ(PlayedCell(module, row, kArp).note, NoteNumber(expected[row])) << row;
  EXPECT_EQ(PlayedCell(module, 6, kArp),
            (Cell{NoteNumber("C4"), sound, 0x10 + 30, fx::kArpeggio, 0x47}));
  EXPECT_EQ(PlayedCell(module, 7, kArp).note, kKeyOff);
}

// The echo is 3 rows later on its own channel, at half the volume (40 to 20) and panned to 200.
// The melody's rows 0, 2 and 4 come back on rows 3, 5 and 7. Row 8 carries on the echoed slide.
TEST_F(Writing, EchoesRepeatNotesLaterAndQuieterInTheirOwnPlace) {
  song.Section(1, "C");
  song.Melody(kLead, {sound, 40}, 2, "C5 ^ E5/");
  song.Echo(kLead, kLeadEcho, 3, 50, 200);
  const Module module = Finish();
  EXPECT_EQ(PlayedCell(module, 3, kLeadEcho),
            (Cell{NoteNumber("C5"), sound, 0x10 + 20, fx::kPanning, 200}));
  EXPECT_EQ(PlayedCell(module, 5, kLeadEcho).note, kKeyOff);
  // A slide is echoed as a slide.
  EXPECT_EQ(PlayedCell(module, 7, kLeadEcho).effect, fx::kTonePortamento);
  EXPECT_EQ(PlayedCell(module, 8, kLeadEcho), (Cell{0, 0, 0, fx::kTonePortamento, 0}));
}

// The D5 on swung row 1 is echoed 4 rows later on row 5, another odd row, so it keeps the 0xD2
// delay instead of a panning effect. It uses the other instrument.
TEST_F(Writing, AnEchoInAnInstrumentOfItsOwnKeepsTheSwing) {
  song.SetSwing(2);
  song.Section(1, "C");
  song.Melody(kLead, {sound, 40}, 1, ". D5");
  song.Echo(kLead, kLeadEcho, 4, 50, 0, other);
  const Module module = Finish();
  EXPECT_EQ(PlayedCell(module, 5, kLeadEcho),
            (Cell{NoteNumber("D5"), other, 0x10 + 20, fx::kExtended, 0xD2}));
}

// Odd rows get the extended effect 0xD2, an XM note delay of 2 ticks. Row 2 keeps its vibrato and
// row 0 has no effect.
TEST_F(Writing, SwingDelaysEveryOtherSixteenthThatHasNoEffectOfItsOwn) {
  song.SetSwing(2);
  song.Section(1, "C");
  song.Melody(kLead, {sound, 40}, 1, "C5 D5 E5~ F5");
  const Module module = Finish();
  EXPECT_EQ(PlayedCell(module, 0, kLead).effect, 0);
  EXPECT_EQ(PlayedCell(module, 1, kLead).effect, fx::kExtended);
  EXPECT_EQ(PlayedCell(module, 1, kLead).param, 0xD2);
  EXPECT_EQ(PlayedCell(module, 2, kLead).effect, fx::kVibrato);
  EXPECT_EQ(PlayedCell(module, 3, kLead).param, 0xD2);
}

// 8 bars of 16 rows make 128 rows. The riser's slide shows at row 112, 16 rows before the end.
TEST_F(Writing, TheSongSetsItsLevelOnItsFirstRowAndLastsItsRows) {
  song.SetMixVolume(40);
  song.Section(8, "C");
  song.Crash(sound, 0, 40, 4);
  song.Riser(other, 16, 36);
  const Module module = Finish();
  // The crash took the effects channel's first row, so the level goes to the next free one.
  EXPECT_EQ(PlayedCell(module, 0, kEffects).effect, fx::kVolumeSlide);
  EXPECT_EQ(PlayedCell(module, 0, kAnswerEcho), (Cell{0, 0, 0, fx::kGlobalVolume, 40}));
  EXPECT_EQ(PlayedCell(module, 112, kEffects).effect, fx::kSlideUp);
  // 128 rows at 6 ticks a row, with an XM tick lasting 2.5 / BPM seconds: 128 * 6 * 0.02 = 15.36
  // s.
  EXPECT_DOUBLE_EQ(song.SecondsBeforeRepeat(), 128 * 6 * 2.5 / 125);
  EXPECT_EQ(module.order.size(), 2u);
}

}  // namespace
}  // namespace korvane::xm
