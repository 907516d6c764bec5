// The replay file's text: what the writer writes, that it reads back whole, and a clear message for
// each kind of bad file.
#include "frontend/replay/replay_text.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/opponents.h"
#include "platform/random_generator.h"

namespace korvane {
namespace {

// One saved generator state shared by SmallReplay and SmallText, so the replay's generatorState
// and the text after "generator mt19937_64 " are the same string; the bad-file cases also swap it
// out for a seeded generator line.
const std::string kState = UniformRandom(3).SavedState();

// A stopped loop game with a listed generator state, changes of every kind and two points.
Replay SmallReplay() {
  Replay replay;
  replay.gameVersion = "1.1";
  replay.loops = 9;
  replay.progressiveStep = 2;
  replay.hardCpu = 1;
  replay.speed = 9;
  replay.soundsOn = 0;
  replay.assistantsOn = 1;
  replay.generatorState = kState;
  // Three runs covering 2 + 3 + 1 = 6 frames, which matches end.frames. A run with no keys is
  // written as its bare count, so these become "2 3LS 1W".
  replay.keys = {
      {0, 2}, {KeyBit(PlayKey::Left) | KeyBit(PlayKey::Smash), 3}, {KeyBit(PlayKey::Widen), 1}};
  // Frames never go down, and two changes may share frame 3. The end-request sits at frame 7, one
  // past the 6 frames played. Moving it back to frame 5 is refused as a request long before the
  // end.
  replay.changes = {{1, ChangeKind::SkipDraws, 2},    {3, ChangeKind::HardCpu, 0},
                    {3, ChangeKind::Speed, 4},        {4, ChangeKind::SoundsOn, 1},
                    {5, ChangeKind::AssistantsOn, 0}, {7, ChangeKind::EndRequest, 0}};
  // true is written "player" and false "cpu"; the frames 2 and 5 must rise, as the
  // points-out-of-order case checks.
  replay.points = {{2, true}, {5, false}};
  // The order is how, frames played, the player's score, the far side's score, then elapsed
  // milliseconds, giving "end stopped 6 10 12 125400".
  replay.end = {MatchEndKind::Stopped, 6, 10, 12, 125400};
  return replay;
}

std::string SmallText() {
  // This is the writer's exact output for SmallReplay. The line numbers in the error messages
  // count from here: 1 magic, 2 format, 4 loops, 7 speed, 10 generator, 11 keys, 12 to 17 changes,
  // 18 and 19 points, 20 end.
  return "korvane-replay\n"
         "format 1\n"
         "game 1.1\n"
         "loops 9\n"
         "progressive 2\n"
         "hard 1\n"
         "speed 9\n"
         "sounds 0\n"
         "assistants 1\n"
         "generator mt19937_64 " +
         kState +
         "\n"
         "keys 2 3LS 1W\n"
         "change 1 skip 2\n"
         "change 3 hard 0\n"
         "change 3 speed 4\n"
         "change 4 sounds 1\n"
         "change 5 assistants 0\n"
         "change 7 end-request 0\n"
         "point 2 player\n"
         "point 5 cpu\n"
         "end stopped 6 10 12 125400\n";
}

// The same match played by two people, recorded by the guest: format 2, the side that recorded it,
// and the far person's keys.
Replay SmallVersusReplay() {
  Replay replay = SmallReplay();
  replay.versus = VersusSide::Guest;
  // Far runs of 1 + 4 + 1 frames equal the 6 frames played, so the reader's check that far keys
  // cover the match passes. They are written "keys2 1 4R 1DS".
  replay.farKeys = {
      {0, 1}, {KeyBit(PlayKey::Right), 4}, {KeyBit(PlayKey::Down) | KeyBit(PlayKey::Smash), 1}};
  return replay;
}

std::string SmallVersusText() {
  std::string text = SmallText();
  // The 8 characters are exactly "format 1".
  text.replace(text.find("format 1"), 8, "format 2");
  text.insert(text.find("generator"), "versus guest\n");
  text.insert(text.find("change 1"), "keys2 1 4R 1DS\n");
  return text;
}

// The same match with its generator kept as the seed it was made with and the draws it made before
// the serve: format 3, where a match against the computer has no 'versus' line.
Replay SmallSeededReplay(VersusSide versus = VersusSide::None) {
  // Any side other than None starts from the versus replay so far keys are present. The next line
  // then overwrites Guest with the side asked for.
  Replay replay = versus == VersusSide::None ? SmallReplay() : SmallVersusReplay();
  replay.versus = versus;
  // A replay keeps its generator either as a whole state or as a seed; the "a seed with a state"
  // case shows the reader refuses both on one line.
  replay.generatorState.clear();
  // The seed is the largest 64-bit value, testing the top of the seed's range.
  replay.generatorSeed = SeededGenerator{18446744073709551615u, 4321};
  return replay;
}

std::string SmallSeededText(VersusSide versus = VersusSide::None) {
  std::string text = versus == VersusSide::None ? SmallText() : SmallVersusText();
  // "format " plus one digit is 8 characters, whichever format the base text had.
  text.replace(text.find("format "), 8, "format 3");
  // The first "guest" in the versus text is on its versus line, so only that word changes.
  if (versus != VersusSide::None) text.replace(text.find("guest"), 5, VersusSideName(versus));
  const size_t generator = text.find("generator ");
  // The length stops at the newline, so the line end survives the replacement.
  text.replace(generator, text.find('\n', generator) - generator,
               "generator mt19937_64 seed 18446744073709551615 drawn 4321");
  return text;
}

// The same match against a tour opponent with a limit of its own: format 3 and the opponent line.
Replay SmallOpponentReplay() {
  Replay replay = SmallReplay();
  // A tour opponent with its own limit forces format 3 and adds an "opponent <name> 40" line
  // before the generator.
  replay.opponent = 3;
  replay.farScoreLimit = 40;
  return replay;
}

std::string SmallOpponentText() {
  std::string text = SmallText();
  text.replace(text.find("format 1"), 8, "format 3");
  text.insert(text.find("generator"),
              "opponent " + std::string(OpponentNumbered(3)->name) + " 40\n");
  return text;
}

// A match against the computer is written in format 1, which every reader of replays takes; a
// match of two people in format 2; a generator kept as its seed, or a tour opponent, in format 3.
TEST(ReplayText, WritesTheDocumentedLines) {
  EXPECT_EQ(WriteReplayText(SmallReplay()), SmallText());
  EXPECT_EQ(WriteReplayText(SmallVersusReplay()), SmallVersusText());
  EXPECT_EQ(WriteReplayText(SmallSeededReplay()), SmallSeededText());
  EXPECT_EQ(WriteReplayText(SmallOpponentReplay()), SmallOpponentText());
  EXPECT_EQ(WriteReplayText(SmallSeededReplay(VersusSide::Local)),
            SmallSeededText(VersusSide::Local));
  // ReplayFormatOf gives the lowest format that holds the replay. Host with a seed is 3 even
  // though a versus match alone would be 2.
  EXPECT_EQ(ReplayFormatOf(SmallReplay()), 1);
  EXPECT_EQ(ReplayFormatOf(SmallVersusReplay()), 2);
  EXPECT_EQ(ReplayFormatOf(SmallSeededReplay()), 3);
  EXPECT_EQ(ReplayFormatOf(SmallSeededReplay(VersusSide::Host)), 3);
  EXPECT_EQ(ReplayFormatOf(SmallOpponentReplay()), 3);
}

TEST(ReplayText, ReadsBackWhatItWrote) {
  Replay listed = SmallReplay();
  // With no state, the generator is written as listed draws, taken in order, instead.
  listed.generatorState.clear();
  // With no generator to advance, the skip change at frame 1 is dropped.
  listed.changes.erase(listed.changes.begin());                   // skips need the generator
  // Lines hold at most 16 draws (see ListedDrawsAreInTheUnitInterval), so the 41 draws here span
  // three draws lines.
  for (int i = 0; i < 40; ++i) listed.draws.push_back(i / 41.0);  // more than one line of draws
  // This equals 1 - 2^-53. If the writer rounded it, it could become 1, which the reader refuses
  // as outside [0, 1).
  listed.draws.push_back(0x1.fffffffffffffp-1);                   // the largest draw below 1
  Replay score = SmallReplay();
  // loops -1 with a score limit makes the header take the score-limit form instead of "loops <n>".
  score.loops = -1;
  score.scoreLimit = 600;
  // Only a stopped match needs an end-request, so a won match drops it.
  score.changes.pop_back();
  score.end = {MatchEndKind::Won, 6, 600, 12, 0};
  Replay manyRuns = SmallReplay();
  manyRuns.keys.clear();
  // Run lengths cycle 1, 2, 3. Over 200 runs that totals 66 × 6 + 1 + 2 = 399 frames, and the runs
  // exceed the 64 a line holds.
  for (int i = 0; i < 200; ++i) manyRuns.keys.push_back({static_cast<HeldKeys>(i), 1 + i % 3});
  manyRuns.end.frames = 0;
  for (const KeyRun& run : manyRuns.keys) manyRuns.end.frames += run.frames;
  // The end-request moves to frame 399, the last frame played, rather than staying at frame 7,
  // long before the end.
  manyRuns.changes.back().frame = manyRuns.end.frames;

  // Stopped while paused: changes at the frame after the last one played come before the end.
  Replay pausedEnd = SmallReplay();
  // Inserting before the last element keeps the end-request last. Both changes sit at frame 7, one
  // past the 6 frames played.
  pausedEnd.changes.insert(pausedEnd.changes.end() - 1, {7, ChangeKind::Speed, 3});
  Replay hosted = SmallVersusReplay();
  hosted.versus = VersusSide::Host;
  Replay local = manyRuns;
  local.versus = VersusSide::Local;
  local.farKeys = manyRuns.keys;
  // Reversing the runs gives far keys that differ from the player's but still cover the same 399
  // frames.
  std::reverse(local.farKeys.begin(), local.farKeys.end());

  Replay seededFromZero = SmallSeededReplay();
  // Seed 0 with no draws is the bottom of both ranges.
  seededFromZero.generatorSeed = SeededGenerator{0, 0};
  Replay seededAtTheLimit = SmallSeededReplay(VersusSide::Guest);
  // This is the largest draw count the reader accepts; one more is refused in
  // BadFilesSayWhatIsWrong.
  seededAtTheLimit.generatorSeed->drawn = kMostSeededDraws;

  Replay opponent = SmallOpponentReplay();
  // A far limit of 0 is written as an opponent line with no limit and read back as 0 (see
  // OpponentLineIsOptionalInFormatThree).
  opponent.farScoreLimit = 0;
  opponent.generatorState.clear();
  opponent.generatorSeed = SeededGenerator{7, 3};
  for (const Replay& replay :
       {SmallReplay(), listed, score, manyRuns, pausedEnd, SmallVersusReplay(), hosted, local,
        SmallSeededReplay(), seededFromZero, seededAtTheLimit, SmallOpponentReplay(), opponent}) {
    // Each replay must pass through text and compare equal field by field, so anything the writer
    // drops or the reader misreads fails here.
    const ReplayReadResult read = ReadReplayText(WriteReplayText(replay));
    ASSERT_TRUE(read.replay) << read.error;
    EXPECT_EQ(*read.replay, replay);
  }
}

// Carriage returns before the line ends (a file that went through another system) are fine.
TEST(ReplayText, AcceptsCrLfLineEnds) {
  std::string text;
  for (const char c : SmallText()) {
    // A '\r' goes before every '\n', turning each line end into CR LF.
    if (c == '\n') text += '\r';
    text += c;
  }
  const ReplayReadResult read = ReadReplayText(text);
  ASSERT_TRUE(read.replay) << read.error;
  EXPECT_EQ(*read.replay, SmallReplay());
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  // Only the first occurrence is replaced.
  const size_t at = text.find(from);
  // A target that is not found fails the test and returns the text unchanged, so a case cannot
  // quietly end up testing the good file.
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::string Repeated(const std::string& text, int times) {
  std::string repeated;
  // A count of zero or less gives an empty string.
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

// Each kind of bad file is refused with a message that says what is wrong, and where.
TEST(ReplayText, BadFilesSayWhatIsWrong) {
  const std::string good = SmallText();
  const std::string versus = SmallVersusText();
  const std::string opponent = SmallOpponentText();
  // The name is looked up rather than written out, so the opponent cases follow whatever name
  // opponent 3 has.
  const std::string opponentName(OpponentNumbered(3)->name);
  const std::string seeded = SmallSeededText();
  const std::string seededLine = "mt19937_64 seed 18446744073709551615 drawn 4321";
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  // Each message is matched as a substring of the reader's error (see below), so several give only
  // the start of a longer message. The picture strings pass an explicit length so the bytes after
  // the embedded zero are kept.
  const Case cases[] = {
      {"empty", "", "the file is empty"},
      {"wrong magic", Replace(good, "korvane-replay", "korvane-save"),
       "line 1: not a Korvane replay"},
      {"a picture", std::string("GIF89a\x01\x00\x01\x00\n", 11), "line 1: not a Korvane replay"},
      {"one line of something else, with no line end", "hello", "line 1: not a Korvane replay"},
      {"a picture with no line end", std::string("GIF89a\x01\x00\x01\x00", 10),
       "line 1: not a Korvane replay"},
      {"the first line alone, with no line end", "korvane-replay",
       "truncated: its last line (1) has no line end"},
      {"newer version", Replace(good, "format 1", "format 4"),
       "line 2: the replay has format version 4, newer than this game reads (version 3)"},
      {"version zero", Replace(good, "format 1", "format 0"), "line 2: bad value '0'"},
      {"version not a number", Replace(good, "format 1", "format one"), "line 2: bad value 'one'"},
      {"no version line", Replace(good, "format 1\n", ""), "line 2: expected 'format <value>'"},
      {"truncated in a line", good.substr(0, good.find("keys 2") + 4),
       "truncated: its last line (11) has no line end"},
      {"truncated between lines", good.substr(0, good.find("point 2")),
       "truncated: it ends before its 'end' line"},
      {"truncated in the header", good.substr(0, good.find("speed")),
       "truncated: it ends before its 'end' line"},
      {"speed out of range", Replace(good, "speed 9", "speed 10"),
       "line 7: bad value '10' for speed (a whole number from 1 to 9)"},
      {"speed not a number", Replace(good, "speed 9", "speed 9x"), "line 7: bad value '9x'"},
      {"negative loops", Replace(good, "loops 9", "loops -9"), "line 4: bad value '-9' for loops"},
      {"neither limit", Replace(good, "loops 9", "limit 9"),
       "line 4: expected 'score-limit <n>' or 'loops <n>'"},
      {"unknown key", Replace(good, "3LS", "3LQ"), "line 11: unknown key 'Q'"},
      {"key twice", Replace(good, "3LS", "3LSL"), "line 11: key 'L' twice in one run"},
      {"run of no frames", Replace(good, "3LS", "0LS"), "line 11: bad value '0'"},
      {"run without a count", Replace(good, "3LS", "LS"), "line 11: bad value ''"},
      {"bad generator", Replace(good, "mt19937_64 ", "mt19937_64 x"),
       "line 10: the generator's state is not one the game's generator can take"},
      {"other generator", Replace(good, "mt19937_64", "minstd"), "line 10: unknown generator"},
      {"unknown change", Replace(good, "change 3 hard 0", "change 3 volume 4"),
       "line 13: unknown change 'volume'"},
      {"change value out of range", Replace(good, "change 3 hard 0", "change 3 hard 2"),
       "line 13: bad value '2' for hard"},
      {"changes out of order", Replace(good, "change 5 assistants", "change 2 assistants"),
       "line 16: changes must come in the order of their frames"},
      {"points out of order", Replace(good, "point 5 cpu", "point 2 cpu"),
       "line 19: points must come in the order of their frames"},
      {"unknown point side", Replace(good, "point 5 cpu", "point 5 both"),
       "line 19: expected 'point <frame> player'"},
      {"unknown line", Replace(good, "point 5 cpu", "score 5 cpu"), "line 19: unknown line"},
      {"listed draws with a state", Replace(good, "point 5 cpu", "draws 0.5"),
       "line 19: 'draws' lines need 'generator listed'"},
      {"unknown end", Replace(good, "end stopped", "end paused"), "line 20: unknown end 'paused'"},
      {"end line short", Replace(good, "end stopped 6 10 12 125400", "end stopped 6 10 12"),
       "line 20: expected 'end <how>"},
      {"score too large", Replace(good, "end stopped 6 10 12", "end stopped 6 40000 12"),
       "line 20: bad value '40000' for the player's score"},
      {"after the end", good + "keys 1\n", "line 21: nothing may follow the 'end' line"},
      {"keys and frames disagree", Replace(good, "keys 2 3LS", "keys 2 4LS"),
       "the keys cover 7 frames but the match played 6"},
      {"stopped without a request", Replace(good, "change 7 end-request 0\n", ""),
       "a match that ended 'stopped' needs one 'end-request' change"},
      {"won with the lower score",
       Replace(Replace(good, "change 7 end-request 0\n", ""), "end stopped", "end won"),
       "a match that ended 'won' cannot end 10 to 12"},
      {"request long before the end", Replace(good, "change 7 end-request", "change 5 end-request"),
       "the end was requested before frame 5 but the match went on to frame 6"},
      {"two spaces between words", Replace(good, "speed 9", "speed  9"),
       "line 7: words must be separated by single spaces, with none at the start or end"},
      {"two spaces in the generator's state", Replace(good, "mt19937_64 3 ", "mt19937_64 3  "),
       "line 10: words must be separated by single spaces"},
      {"a space at the start", Replace(good, "keys 2", " keys 2"),
       "line 11: words must be separated by single spaces"},
      {"a space at the end", Replace(good, "point 5 cpu", "point 5 cpu "),
       "line 19: words must be separated by single spaces"},
      {"more runs than a line holds", Replace(good, "keys 2 3LS 1W", "keys" + Repeated(" 1", 65)),
       "line 11: more than 64 key runs on one line"},
      {"a change one frame past a match that did not end paused",
       Replace(good, "change 7 end-request 0", "change 6 end-request 0\nchange 7 speed 3"),
       "a change at frame 7 comes after the last frame played, 6, but the match did not end "
       "paused"},
      {"far keys in format 1", Replace(good, "point 2", "keys2 6\npoint 2"),
       "line 18: 'keys2' lines belong to a match of two people (a 'versus' line)"},
      {"format 2 without its side", Replace(good, "format 1", "format 2"),
       "line 10: expected 'versus <value>', found 'generator mt19937_64"},
      {"unknown side", Replace(versus, "versus guest", "versus both"),
       "line 10: unknown side 'both' (known: local, host, guest)"},
      {"no side", Replace(versus, "versus guest", "versus"), "line 10: expected 'versus <value>'"},
      {"far keys and frames disagree", Replace(versus, "keys2 1 4R", "keys2 1 3R"),
       "the far player's keys cover 5 frames but the match played 6"},
      {"an opponent in format 1", Replace(opponent, "format 3", "format 1"),
       "line 10: the 'opponent' line belongs to format 3"},
      {"an opponent in format 2", Replace(opponent, "format 3", "format 2"),
       "line 10: expected 'versus <value>', found 'opponent"},
      {"unknown opponent", Replace(opponent, opponentName, "Nobody"),
       "line 10: unknown opponent 'Nobody'"},
      {"opponent without a name", Replace(opponent, opponentName + " 40", ""),
       "line 10: words must be separated by single spaces"},
      {"opponent with too much", Replace(opponent, " 40", " 40 2"),
       "line 10: expected 'opponent <name>' or 'opponent <name> <far side's limit>'"},
      {"opponent's limit out of range", Replace(opponent, " 40", " 601"),
       "line 10: bad value '601' for the far side's limit"},
      {"an opponent against a person",
       Replace(Replace(versus, "format 2", "format 3"), "versus guest\n",
               "versus guest\nopponent " + opponentName + "\n"),
       "line 11: a match of two people has no tour opponent"},
      {"lost ahead without the opponent's limit",
       Replace(Replace(good, "change 7 end-request 0\n", ""), "end stopped 6 10 12",
               "end lost 6 30 12"),
       "a match that ended 'lost' cannot end 30 to 12"},
      {"a seed in format 1", Replace(good, "mt19937_64 " + kState, seededLine),
       "line 10: a generator kept as its seed needs format 3"},
      {"a seed in format 2", Replace(versus, "mt19937_64 " + kState, seededLine),
       "line 11: a generator kept as its seed needs format 3"},
      {"a seed beyond 64 bits", Replace(seeded, "18446744073709551615", "18446744073709551616"),
       "line 10: bad value '18446744073709551616' for the generator's seed"},
      {"a negative seed", Replace(seeded, "18446744073709551615", "-1"),
       "line 10: bad value '-1' for the generator's seed"},
      {"more draws before the match than are kept so",
       Replace(seeded, "drawn 4321", "drawn " + std::to_string(kMostSeededDraws + 1)),
       "line 10: bad value '268435457' for the draws before the match (a whole number from 0 to "
       "268435456)"},
      {"a seed without its draws", Replace(seeded, " drawn 4321", ""),
       "line 10: expected 'generator mt19937_64 seed <seed> drawn <draws>'"},
      {"a seed with a state", Replace(seeded, "drawn 4321", "drawn 4321 " + kState),
       "line 10: expected 'generator mt19937_64 seed <seed> drawn <draws>'"},
      {"two spaces in the seed's line", Replace(seeded, "seed 1", "seed  1"),
       "line 10: words must be separated by single spaces"},
      {"far keys without a side in format 3", Replace(seeded, "point 2", "keys2 6\npoint 2"),
       "line 18: 'keys2' lines belong to a match of two people (a 'versus' line)"},
      {"unknown side in format 3", Replace(seeded, "generator", "versus both\ngenerator"),
       "line 10: unknown side 'both' (known: local, host, guest)"},
      {"more far runs than a line holds",
       Replace(versus, "keys2 1 4R 1DS", "keys2" + Repeated(" 1", 65)),
       "line 13: more than 64 key runs on one line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case must be refused, and its message must appear somewhere in the error text.
    const ReplayReadResult read = ReadReplayText(c.text);
    EXPECT_FALSE(read.replay);
    EXPECT_NE(read.error.find(c.message), std::string::npos) << read.error;
  }
}

// Listed draws are numbers in [0, 1), as the generator makes them.
TEST(ReplayText, ListedDrawsAreInTheUnitInterval) {
  Replay listed = SmallReplay();
  listed.generatorState.clear();
  // The skip is dropped for the same reason as in ReadsBackWhatItWrote: listed draws leave no
  // generator to skip.
  listed.changes.erase(listed.changes.begin());
  listed.draws = {0.25, 0.5};
  const std::string good = WriteReplayText(listed);
  ASSERT_TRUE(ReadReplayText(good).replay);
  const ReplayReadResult tooMany =
      ReadReplayText(Replace(good, "draws 0.25 0.5", "draws" + Repeated(" 0.25", 17)));
  EXPECT_FALSE(tooMany.replay);
  EXPECT_NE(tooMany.error.find("line 12: more than 16 draws on one line"), std::string::npos)
      << tooMany.error;
  // A value of 1 is outside the half-open interval. The others are refused for their sign,
  // trailing text, NaN, hexadecimal form or exponent form.
  for (const char* bad : {"1", "-0.5", "0.5x", "nan", "0x0.8", "1e5"}) {
    const ReplayReadResult read =
        ReadReplayText(Replace(good, "draws 0.25", std::string("draws ") + bad));
    EXPECT_FALSE(read.replay) << bad;
    EXPECT_NE(read.error.find("line 12: bad draw '" + std::string(bad) + "'"), std::string::npos)
        << read.error;
  }
}

// Format 3's opponent line is optional: without it the computer played, and the line may carry no
// limit; a match that ended when the opponent reached its own limit was lost whatever the scores.
TEST(ReplayText, OpponentLineIsOptionalInFormatThree) {
  const std::string name(OpponentNumbered(3)->name);
  // Format 3 with no opponent line reads back the same replay as format 1, with no opponent and no
  // far limit.
  const std::string plain = Replace(SmallText(), "format 1", "format 3");
  ReplayReadResult read = ReadReplayText(plain);
  ASSERT_TRUE(read.replay) << read.error;
  EXPECT_EQ(*read.replay, SmallReplay());

  // Dropping " 40" leaves "opponent <name>", which reads with a far limit of 0.
  read = ReadReplayText(Replace(SmallOpponentText(), " 40\n", "\n"));
  ASSERT_TRUE(read.replay) << read.error;
  EXPECT_EQ(read.replay->opponent, 3);
  EXPECT_EQ(read.replay->farScoreLimit, 0);

  Replay livesOut = SmallOpponentReplay();
  // A lost match carries no end-request, so the last change goes. The far side ends on its limit
  // of 40, ahead of the player's 30.
  livesOut.changes.pop_back();
  livesOut.end = {MatchEndKind::Lost, 6, 30, 40, 0};
  read = ReadReplayText(WriteReplayText(livesOut));
  ASSERT_TRUE(read.replay) << read.error;
  EXPECT_EQ(*read.replay, livesOut);
}

}  // namespace
}  // namespace korvane
