// The replay file: writing a Replay as text and reading it back with a clear message for a bad
// file.
#include "frontend/replay/replay_text.h"

#include <charconv>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/opponents.h"
#include "frontend/options/option_table.h"
#include "platform/decimal_numbers.h"
#include "platform/random_generator.h"

namespace korvane {

namespace {

// The writer wraps 'keys', 'keys2' and 'draws' lines at these counts, and the reader rejects
// longer lines.
constexpr size_t kRunsPerLine = 64;
constexpr size_t kDrawsPerLine = 16;
constexpr std::string_view kGeneratorKind = "mt19937_64";
constexpr std::string_view kListedDraws = "listed";
constexpr std::string_view kSeedWord = "seed";
constexpr std::string_view kDrawnWord = "drawn";

// The word for each change kind and the inclusive range of values its line may carry. Both the
// writer and ReadChangeLine use this table.
struct ChangeName {
  ChangeKind kind;
  std::string_view name;
  int64_t low;
  int64_t high;
};

// A 'skip' needs at least one draw, and 'end-request' carries only 0.
constexpr ChangeName kChangeNames[] = {
    {ChangeKind::HardCpu, "hard", 0, 1},
    {ChangeKind::Speed, "speed", 1, 9},
    {ChangeKind::SoundsOn, "sounds", 0, 1},
    {ChangeKind::AssistantsOn, "assistants", 0, 1},
    {ChangeKind::SkipDraws, "skip", 1, std::numeric_limits<int64_t>::max()},
    {ChangeKind::EndRequest, "end-request", 0, 0},
};

// Falls back to the first entry for a kind missing from the table.
const ChangeName& NameOf(ChangeKind kind) {
  for (const ChangeName& entry : kChangeNames) {
    if (entry.kind == kind) return entry;
  }
  return kChangeNames[0];
}

// A run is written as its frame count followed by one letter per held key bit, lowest bit first.
// For example, 40 frames with bits 0 and 2 held give "40" and then the letters at indices 0 and 2
// of kKeyLetters.
std::string RunToken(const KeyRun& run) {
  std::string token = std::to_string(run.frames);
  for (size_t bit = 0; bit < kKeyLetters.size(); ++bit) {
    if ((run.keys >> bit) & 1u) token += kKeyLetters[bit];
  }
  return token;
}

// The keyword opens each group of perLine items, and a line ends after each group and after the
// last item. An empty vector writes no line at all. For example, 130 runs at 64 per line give
// three lines of 64, 64 and 2 runs.
template <typename T, typename Format>
void WriteWrapped(std::string& out, std::string_view keyword, const std::vector<T>& items,
                  size_t perLine, Format format) {
  for (size_t i = 0; i < items.size(); ++i) {
    out += i % perLine == 0 ? std::string(keyword) : std::string();
    out += ' ';
    out += format(items[i]);
    if (i % perLine == perLine - 1 || i + 1 == items.size()) out += '\n';
  }
}

// ---- reading ----

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the text line by line and counts the lines taken, so errors can name a line. A trailing
// '\r' is dropped, so files with CRLF line ends read the same.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ >= text_.size(); }

  // The next line as far as it goes, ended or not, without moving on.
  std::string_view Peek() const {
    // When no '\n' follows, find gives npos and substr clamps to the rest of the text.
    std::string_view line = text_.substr(pos_, text_.find('\n', pos_) - pos_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }

  // The next line starts with `word` and a space; nothing is read.
  bool NextStartsWith(std::string_view word) const {
    const std::string_view rest = text_.substr(pos_);
    // A space must follow the word directly, so a longer word with the same start, or the bare
    // word alone, does not count.
    return rest.size() > word.size() && rest.starts_with(word) && rest[word.size()] == ' ';
  }

  std::string_view Next() {
    // Reaching the end before an 'end' line, or a last line with no '\n', both mean the file was
    // cut short.
    if (AtEnd()) throw FormatError("the file is truncated: it ends before its 'end' line");
    const size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) {
      throw FormatError("the file is truncated: its last line (" + std::to_string(number_ + 1) +
                        ") has no line end");
    }
    std::string_view line = text_.substr(pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos_ = end + 1;
    ++number_;
    return line;
  }

  [[noreturn]] void Fail(const std::string& message) const {
    // number_ is the count of lines taken, so the message names the line just read.
    throw FormatError("line " + std::to_string(number_) + ": " + message);
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  size_t number_ = 0;
};

// Words are separated by single spaces, with none at the start or the end of a line.
void CheckSpacing(const LineReader& lines, std::string_view line) {
  // This strict spacing means Words never yields an empty word.
  if (line.starts_with(' ') || line.ends_with(' ') || line.find("  ") != std::string_view::npos) {
    lines.Fail("words must be separated by single spaces, with none at the start or end of a line");
  }
}

// An empty line gives no words; Read treats that as an unknown line.
std::vector<std::string_view> Words(const LineReader& lines, std::string_view line) {
  CheckSpacing(lines, line);
  std::vector<std::string_view> words;
  for (size_t pos = 0; pos < line.size();) {
    // For the last word, find gives npos, which min turns into the line's end.
    const size_t end = std::min(line.find(' ', pos), line.size());
    words.push_back(line.substr(pos, end - pos));
    pos = end + 1;
  }
  return words;
}

// The whole text must be the number. "12x" fails, a leading '+' or space fails, and a '-' is
// accepted only if the range allows it. Both bounds are inclusive.
int64_t WholeNumber(const LineReader& lines, std::string_view what, std::string_view text,
                    int64_t low, int64_t high) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    lines.Fail("bad value '" + std::string(text) + "' for " + std::string(what) +
               " (a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
               ")");
  }
  return value;
}

// Only values in [0, 1) are accepted. The negated comparison also rejects NaN.
double Draw(const LineReader& lines, std::string_view text) {
  double value = 0;
  const auto [end, error] = ReadDecimal(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !(value >= 0.0 && value < 1.0)) {
    lines.Fail("bad draw '" + std::string(text) + "' (a decimal number in [0, 1))");
  }
  return value;
}

// A header line "<keyword> <value>", in its fixed place.
std::string_view HeaderValue(LineReader& lines, std::string_view keyword) {
  const std::string_view line = lines.Next();
  const auto words = Words(lines, line);
  // The message shows at most 40 characters of the offending line.
  if (words.size() != 2 || words[0] != keyword) {
    lines.Fail("expected '" + std::string(keyword) + " <value>', found '" +
               std::string(line.substr(0, 40)) + "'");
  }
  return words[1];
}

int64_t HeaderNumber(LineReader& lines, std::string_view keyword, int64_t low, int64_t high) {
  return WholeNumber(lines, keyword, HeaderValue(lines, keyword), low, high);
}

// The format version, after the magic line.
int ReadMagicAndVersion(LineReader& lines) {
  if (lines.AtEnd()) throw FormatError("the file is empty; it is not a Korvane replay");
  // Whatever its length, a file that does not open as a replay is not one, rather than truncated.
  if (lines.Peek() != kReplayMagic) {
    throw FormatError("line 1: not a Korvane replay: the first line is not '" +
                      std::string(kReplayMagic) + "'");
  }
  // Older format versions are read; only a newer one than kReplayFormatVersion is refused.
  lines.Next();
  const std::string_view text = HeaderValue(lines, "format");
  const int64_t version =
      WholeNumber(lines, "the format version", text, 1, std::numeric_limits<int64_t>::max());
  if (version > kReplayFormatVersion) {
    lines.Fail("the replay has format version " + std::to_string(version) +
               ", newer than this game reads (version " + std::to_string(kReplayFormatVersion) +
               ")");
  }
  return static_cast<int>(version);
}

// An option's header line, within the option's range.
int64_t OptionHeader(LineReader& lines, std::string_view name, OptionId id) {
  // Option values are held to the option table's range, so a file cannot carry an option the game
  // does not offer.
  const OptionField& field = FieldOf(id);
  return HeaderNumber(lines, name, field.minimum, field.maximum);
}

// The header lines come in a fixed order: game, the limit, progressive, the four options, and then
// the versus line when there is one. Exactly one of score-limit and loops is read, and the other
// keeps its default of -1.
void ReadRules(LineReader& lines, int version, Replay& replay) {
  replay.gameVersion = std::string(HeaderValue(lines, "game"));
  const std::string_view line = lines.Next();
  const auto words = Words(lines, line);
  const PanelSettingField& scoreLimit = FieldOf(PanelSettingId::ScoreLimit);
  const PanelSettingField& loopLimit = FieldOf(PanelSettingId::LoopLimit);
  if (words.size() == 2 && words[0] == "score-limit") {
    replay.scoreLimit = static_cast<int16_t>(
        WholeNumber(lines, "score-limit", words[1], scoreLimit.minimum, scoreLimit.maximum));
  } else if (words.size() == 2 && words[0] == "loops") {
    replay.loops = static_cast<int16_t>(
        WholeNumber(lines, "loops", words[1], loopLimit.minimum, loopLimit.maximum));
  } else {
    lines.Fail("expected 'score-limit <n>' or 'loops <n>', found '" + std::string(line) + "'");
  }
  const PanelSettingField& steps = FieldOf(PanelSettingId::ProgressiveStep);
  replay.progressiveStep =
      static_cast<int16_t>(HeaderNumber(lines, "progressive", steps.minimum, steps.maximum));
  replay.hardCpu = static_cast<uint8_t>(OptionHeader(lines, "hard", OptionId::HardCpu));
  replay.speed = static_cast<int16_t>(OptionHeader(lines, "speed", OptionId::Speed));
  replay.soundsOn = static_cast<uint8_t>(OptionHeader(lines, "sounds", OptionId::Sounds));
  replay.assistantsOn =
      static_cast<uint8_t>(OptionHeader(lines, "assistants", OptionId::Assistants));
  // Format 2 is a match of two people; from format 3 on, the line says that the match is one.
  if (version == 2 || (version >= 3 && lines.NextStartsWith("versus"))) {
    const std::string_view side = HeaderValue(lines, "versus");
    const std::optional<VersusSide> named = VersusSideNamed(side);
    // A versus line always has a value word, and the value that maps to None is refused as well,
    // so a versus line must name local, host or guest.
    if (!named || *named == VersusSide::None) {
      lines.Fail("unknown side '" + std::string(side) + "' (known: local, host, guest)");
    }
    replay.versus = *named;
  }
}

// The optional line of a match against a tour opponent (format 3): "opponent NAME", with the far
// side's own limit after the name when the match had one.
void ReadOpponentLine(LineReader& lines, int version, Replay& replay) {
  if (!lines.NextStartsWith("opponent")) return;
  // The line is taken before any check, so a failure names this line.
  const auto words = Words(lines, lines.Next());
  if (version < 3) lines.Fail("the 'opponent' line belongs to format 3");
  if (replay.versus != VersusSide::None) lines.Fail("a match of two people has no tour opponent");
  if (words.size() != 2 && words.size() != 3) {
    lines.Fail("expected 'opponent <name>' or 'opponent <name> <far side's limit>'");
  }
  const std::optional<int> number = OpponentNamed(words[1]);
  if (!number) lines.Fail("unknown opponent '" + std::string(words[1]) + "'");
  replay.opponent = static_cast<uint8_t>(*number);
  if (words.size() == 3) {
    replay.farScoreLimit =
        static_cast<int16_t>(WholeNumber(lines, "the far side's limit", words[2], 1, 600));
  }
}

// Gives an empty string when OpponentNumbered finds no opponent. Otherwise the line carries its
// own '\n', because the writer ends the previous header line just before it.
std::string OpponentLine(const Replay& replay) {
  const OpponentStyle* opponent = OpponentNumbered(replay.opponent);
  if (opponent == nullptr) return {};
  std::string line = "opponent " + std::string(opponent->name);
  if (replay.farScoreLimit > 0) line += " " + std::to_string(replay.farScoreLimit);
  return line + "\n";
}

// Seeds cover the full uint64_t range, which WholeNumber's int64_t cannot hold.
uint64_t SeedNumber(const LineReader& lines, std::string_view text) {
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) {
    lines.Fail("bad value '" + std::string(text) +
               "' for the generator's seed (a whole number from 0 to " +
               std::to_string(std::numeric_limits<uint64_t>::max()) + ")");
  }
  return value;
}

// "seed SEED drawn N", after the generator's kind: format 3 on.
void ReadSeededGenerator(const LineReader& lines, int version, std::string_view text,
                         Replay& replay) {
  // `text` starts at the seed word. The count of draws before the match is limited to
  // kMostSeededDraws, as SeededGenerator requires.
  if (version < 3) lines.Fail("a generator kept as its seed needs format 3");
  const auto words = Words(lines, text);
  if (words.size() != 4 || words[0] != kSeedWord || words[2] != kDrawnWord) {
    lines.Fail("expected 'generator " + std::string(kGeneratorKind) + " " + std::string(kSeedWord) +
               " <seed> " + std::string(kDrawnWord) + " <draws>'");
  }
  SeededGenerator seeded;
  seeded.seed = SeedNumber(lines, words[1]);
  seeded.drawn = static_cast<uint64_t>(WholeNumber(lines, "the draws before the match", words[3], 0,
                                                   static_cast<int64_t>(kMostSeededDraws)));
  replay.generatorSeed = seeded;
}

// Three forms are accepted: "generator listed", the kind followed by "seed S drawn N", and the
// kind followed by a saved state. The seeded form is tested first. A state must be one the
// generator can be restored from.
void ReadGenerator(LineReader& lines, int version, Replay& replay) {
  const std::string_view line = lines.Next();
  CheckSpacing(lines, line);
  const std::string_view prefix = "generator ";
  if (line.substr(0, prefix.size()) != prefix) {
    lines.Fail("expected the 'generator' line, found '" + std::string(line.substr(0, 40)) + "'");
  }
  const std::string_view rest = line.substr(prefix.size());
  if (rest == kListedDraws) return;
  const std::string seeded = std::string(kGeneratorKind) + " " + std::string(kSeedWord) + " ";
  if (rest.starts_with(seeded)) {
    ReadSeededGenerator(lines, version, rest.substr(kGeneratorKind.size() + 1), replay);
    return;
  }
  const size_t space = rest.find(' ');
  // A space must follow the kind, so the kind alone, with no state, is refused.
  if (rest.substr(0, space) != kGeneratorKind || space == std::string_view::npos) {
    lines.Fail("unknown generator '" + std::string(rest.substr(0, space)) +
               "' (known: " + std::string(kGeneratorKind) + ", " + std::string(kListedDraws) + ")");
  }
  // The state is the rest of the line and may itself contain spaces.
  replay.generatorState = std::string(rest.substr(space + 1));
  if (!UniformRandom::Restored(replay.generatorState)) {
    lines.Fail("the generator's state is not one the game's generator can take");
  }
}

// Turns letters into key bits. No letters mean no key held, so "25" alone is 25 frames with
// nothing held. A letter repeated within one run is refused.
HeldKeys RunKeys(const LineReader& lines, std::string_view letters) {
  HeldKeys keys = 0;
  for (const char letter : letters) {
    const size_t bit = kKeyLetters.find(letter);
    if (bit == std::string_view::npos) {
      lines.Fail("unknown key '" + std::string(1, letter) +
                 "' (known: L left, R right, U up, D down, B boost, N narrow, W widen, S smash)");
    }
    if ((keys >> bit) & 1u) lines.Fail("key '" + std::string(1, letter) + "' twice in one run");
    keys = static_cast<HeldKeys>(keys | (1u << bit));
  }
  return keys;
}

// A 'keys' or 'keys2' line: the runs of one side's keys.
void ReadKeysLine(const LineReader& lines, const std::vector<std::string_view>& words,
                  std::vector<KeyRun>& runs) {
  if (words.size() < 2) lines.Fail("a '" + std::string(words[0]) + "' line without runs");
  if (words.size() - 1 > kRunsPerLine) {
    lines.Fail("more than " + std::to_string(kRunsPerLine) + " key runs on one line");
  }
  for (size_t i = 1; i < words.size(); ++i) {
    const std::string_view token = words[i];
    // The leading digits are the frame count, from 1 to INT32_MAX, and the rest are key letters. A
    // token that starts with a letter has no count and fails.
    const size_t digits = std::min(token.find_first_not_of("0123456789"), token.size());
    const int64_t frames = WholeNumber(lines, "the frames of a key run", token.substr(0, digits), 1,
                                       std::numeric_limits<int32_t>::max());
    // Runs from every 'keys' (or 'keys2') line are appended in order, so the lines join into one
    // list.
    runs.push_back({RunKeys(lines, token.substr(digits)), frames});
  }
}

void ReadDrawsLine(const LineReader& lines, const std::vector<std::string_view>& words,
                   Replay& replay) {
  // The 'generator' line comes before any 'draws' line, so this check sees the final choice.
  if (HasGenerator(replay)) lines.Fail("'draws' lines need 'generator listed'");
  if (words.size() < 2) lines.Fail("a 'draws' line without draws");
  if (words.size() - 1 > kDrawsPerLine) {
    lines.Fail("more than " + std::to_string(kDrawsPerLine) + " draws on one line");
  }
  for (size_t i = 1; i < words.size(); ++i) replay.draws.push_back(Draw(lines, words[i]));
}

// Frames are kept to half of int64_t's range, so end.frames + 1 and the sums in CheckKeyFrames
// (each run at most INT32_MAX) cannot overflow.
constexpr int64_t kMaxFrame = std::numeric_limits<int64_t>::max() / 2;

void ReadChangeLine(const LineReader& lines, const std::vector<std::string_view>& words,
                    Replay& replay) {
  if (words.size() != 4) lines.Fail("expected 'change <frame> <what> <value>'");
  MatchChange change;
  change.frame = WholeNumber(lines, "the frame of a change", words[1], 1, kMaxFrame);
  const ChangeName* found = nullptr;
  for (const ChangeName& entry : kChangeNames) {
    // Any word not in kChangeNames leaves found null and fails below.
    if (entry.name == words[2]) found = &entry;
  }
  if (!found) lines.Fail("unknown change '" + std::string(words[2]) + "'");
  change.kind = found->kind;
  change.value = WholeNumber(lines, found->name, words[3], found->low, found->high);
  // Several changes may share a frame, but frames must never go down.
  if (!replay.changes.empty() && change.frame < replay.changes.back().frame) {
    lines.Fail("changes must come in the order of their frames");
  }
  if (change.kind == ChangeKind::SkipDraws && !HasGenerator(replay)) {
    lines.Fail("'skip' needs the game's generator");
  }
  replay.changes.push_back(change);
}

void ReadPointLine(const LineReader& lines, const std::vector<std::string_view>& words,
                   Replay& replay) {
  if (words.size() != 3 || (words[2] != "player" && words[2] != "cpu")) {
    lines.Fail("expected 'point <frame> player' or 'point <frame> cpu'");
  }
  RecordedPoint point;
  point.frame = WholeNumber(lines, "the frame of a point", words[1], 1, kMaxFrame);
  point.playerWon = words[2] == "player";
  // Frames must rise strictly, so there is at most one point per frame.
  if (!replay.points.empty() && point.frame <= replay.points.back().frame) {
    lines.Fail("points must come in the order of their frames, one per frame");
  }
  replay.points.push_back(point);
}

void ReadEndLine(const LineReader& lines, const std::vector<std::string_view>& words,
                 Replay& replay) {
  // The end line needs six words. Frames may be 0, scores are from 0 to int16_t's largest value,
  // and the time must fit in uint32_t.
  if (words.size() != 6) {
    lines.Fail("expected 'end <how> <frames> <player score> <computer score> <milliseconds>'");
  }
  MatchEnd& end = replay.end;
  const std::optional<MatchEndKind> how = EndKindNamed(words[1]);
  if (!how) lines.Fail("unknown end '" + std::string(words[1]) + "'");
  end.how = *how;
  end.frames = WholeNumber(lines, "the frames played", words[2], 0, kMaxFrame);
  end.playerScore = static_cast<int16_t>(
      WholeNumber(lines, "the player's score", words[3], 0, std::numeric_limits<int16_t>::max()));
  end.cpuScore = static_cast<int16_t>(
      WholeNumber(lines, "the computer's score", words[4], 0, std::numeric_limits<int16_t>::max()));
  end.elapsedMs = static_cast<uint32_t>(
      WholeNumber(lines, "the time spent", words[5], 0, std::numeric_limits<uint32_t>::max()));
}

bool EndRequested(MatchEndKind how) {
  return how == MatchEndKind::Stopped || how == MatchEndKind::Closed;
}

// The runs of one side's keys cover exactly the frames played.
void CheckKeyFrames(const std::vector<KeyRun>& runs, const std::string& whose, int64_t played) {
  // The runs must cover exactly the frames played. For example, runs of 100 and 50 frames fit a
  // 150-frame match, and the same runs with 149 frames played fail.
  int64_t keyFrames = 0;
  for (const KeyRun& run : runs) {
    keyFrames += run.frames;
    if (keyFrames > kMaxFrame) throw FormatError(whose + " cover too many frames");
  }
  if (keyFrames != played) {
    throw FormatError(whose + " cover " + std::to_string(keyFrames) + " frames but the match " +
                      "played " + std::to_string(played));
  }
}

// An end request one frame after the last frame played means the final pass was paused, as
// MatchReplayer's LastPassFrame also expects.
bool EndedPaused(const Replay& replay) {
  for (const MatchChange& change : replay.changes) {
    if (change.kind == ChangeKind::EndRequest && change.frame == replay.end.frames + 1) return true;
  }
  return false;
}

// What the lines cannot check one by one: the parts must describe the same match.
void CheckWhole(const Replay& replay) {
  const MatchEnd& end = replay.end;
  CheckKeyFrames(replay.keys, "the keys", end.frames);
  if (replay.versus != VersusSide::None) {
    CheckKeyFrames(replay.farKeys, "the far player's keys", end.frames);
  }
  // Only the pass that ended a paused match comes after the last frame played.
  const int64_t lastChangeFrame = end.frames + (EndedPaused(replay) ? 1 : 0);
  int endRequests = 0;
  for (const MatchChange& change : replay.changes) {
    if (change.frame > end.frames + 1) {
      throw FormatError("a change at frame " + std::to_string(change.frame) +
                        " comes after the match ended");
    }
    if (change.frame > lastChangeFrame) {
      throw FormatError("a change at frame " + std::to_string(change.frame) +
                        " comes after the last frame played, " + std::to_string(end.frames) +
                        ", but the match did not end paused");
    }
    if (change.kind == ChangeKind::EndRequest) {
      ++endRequests;
      if (change.frame < end.frames) {
        throw FormatError("the end was requested before frame " + std::to_string(change.frame) +
                          " but the match went on to frame " + std::to_string(end.frames));
      }
    }
  }
  if (endRequests != (EndRequested(end.how) ? 1 : 0)) {
    throw FormatError(std::string("a match that ended '") + EndKindName(end.how) + "' needs " +
                      (EndRequested(end.how) ? "one" : "no") + " 'end-request' change");
  }
  if (!replay.points.empty() && replay.points.back().frame > end.frames) {
    throw FormatError("a point comes after the last frame played");
  }
  // Won needs the player ahead. Lost needs the computer ahead or the far side's own limit reached,
  // so with a far limit of 5, 6 to 5 can be lost. Tied needs level scores. Stopped and closed
  // accept any score.
  const bool farLimitReached = replay.farScoreLimit > 0 && end.cpuScore >= replay.farScoreLimit;
  const bool scoresFit = (end.how == MatchEndKind::Won && end.playerScore > end.cpuScore) ||
                         (end.how == MatchEndKind::Lost && end.cpuScore > end.playerScore) ||
                         (end.how == MatchEndKind::Lost && farLimitReached) ||
                         (end.how == MatchEndKind::Tied && end.cpuScore == end.playerScore) ||
                         EndRequested(end.how);
  if (!scoresFit) {
    throw FormatError(std::string("a match that ended '") + EndKindName(end.how) + "' cannot end " +
                      std::to_string(end.playerScore) + " to " + std::to_string(end.cpuScore));
  }
}

// The headers are read in their fixed order. Body lines of any kind may then come in any mix until
// 'end', and only after that are the parts checked against each other.
Replay Read(std::string_view text) {
  LineReader lines(text);
  const int version = ReadMagicAndVersion(lines);
  Replay replay;
  ReadRules(lines, version, replay);
  ReadOpponentLine(lines, version, replay);
  ReadGenerator(lines, version, replay);
  for (;;) {
    const std::string_view line = lines.Next();
    const auto words = Words(lines, line);
    const std::string_view keyword = words.empty() ? std::string_view() : words[0];
    if (keyword == "keys") {
      ReadKeysLine(lines, words, replay.keys);
    } else if (keyword == "keys2") {
      if (replay.versus == VersusSide::None) {
        lines.Fail("'keys2' lines belong to a match of two people (a 'versus' line)");
      }
      ReadKeysLine(lines, words, replay.farKeys);
    } else if (keyword == "draws") {
      ReadDrawsLine(lines, words, replay);
    } else if (keyword == "change") {
      ReadChangeLine(lines, words, replay);
    } else if (keyword == "point") {
      ReadPointLine(lines, words, replay);
    } else if (keyword == "end") {
      ReadEndLine(lines, words, replay);
      break;
    } else {
      lines.Fail("unknown line '" + std::string(line.substr(0, 40)) + "'");
    }
  }
  if (!lines.AtEnd()) {
    // Next counts the extra line so that Fail names it. Extra text with no line end is reported by
    // Next as truncated instead.
    lines.Next();
    lines.Fail("nothing may follow the 'end' line");
  }
  CheckWhole(replay);
  return replay;
}

}  // namespace

// The words used both in the file and in the history. Any value outside the enum writes as
// "stopped".
const char* EndKindName(MatchEndKind how) {
  switch (how) {
    case MatchEndKind::Won:
      return "won";
    case MatchEndKind::Lost:
      return "lost";
    case MatchEndKind::Tied:
      return "tied";
    case MatchEndKind::Stopped:
      return "stopped";
    case MatchEndKind::Closed:
      return "closed";
  }
  return "stopped";
}

// None has the empty word, so VersusSideNamed maps "" back to None.
const char* VersusSideName(VersusSide side) {
  switch (side) {
    case VersusSide::None:
      return "";
    case VersusSide::Local:
      return "local";
    case VersusSide::Host:
      return "host";
    case VersusSide::Guest:
      return "guest";
  }
  return "";
}

std::optional<VersusSide> VersusSideNamed(std::string_view name) {
  for (const VersusSide side :
       {VersusSide::None, VersusSide::Local, VersusSide::Host, VersusSide::Guest}) {
    if (name == VersusSideName(side)) return side;
  }
  return std::nullopt;
}

// Picks the lowest format that can hold the replay: 3 for a seeded generator or a tour opponent, 2
// for a versus match, and 1 otherwise. For example, a versus match with listed draws gets format
// 2.
int ReplayFormatOf(const Replay& replay) {
  if (replay.generatorSeed || replay.opponent != 0) return 3;
  return replay.versus == VersusSide::None ? 1 : 2;
}

namespace {

// What follows "generator " on its line.
std::string GeneratorText(const Replay& replay) {
  const std::string kind(kGeneratorKind);
  if (const auto& seeded = replay.generatorSeed) {
    return kind + " " + std::string(kSeedWord) + " " + std::to_string(seeded->seed) + " " +
           std::string(kDrawnWord) + " " + std::to_string(seeded->drawn);
  }
  if (!replay.generatorState.empty()) return kind + " " + replay.generatorState;
  return std::string(kListedDraws);
}

}  // namespace

std::string WriteReplayText(const Replay& replay) {
  std::string out;
  out += std::string(kReplayMagic) + "\nformat " + std::to_string(ReplayFormatOf(replay)) + "\n";
  out += "game " + replay.gameVersion + "\n";
  // A positive score limit writes score-limit; otherwise the game is a loop game and writes its
  // loops.
  out += replay.scoreLimit > 0 ? "score-limit " + std::to_string(replay.scoreLimit)
                               : "loops " + std::to_string(replay.loops);
  out += "\nprogressive " + std::to_string(replay.progressiveStep);
  out += "\nhard " + std::to_string(replay.hardCpu);
  out += "\nspeed " + std::to_string(replay.speed);
  out += "\nsounds " + std::to_string(replay.soundsOn);
  out += "\nassistants " + std::to_string(replay.assistantsOn);
  if (replay.versus != VersusSide::None)
    out += "\nversus " + std::string(VersusSideName(replay.versus));
  // The '\n' ends the assistants or versus line, and OpponentLine brings its own line end when it
  // writes anything.
  out += "\n" + OpponentLine(replay);
  out += "generator " + GeneratorText(replay) + "\n";
  WriteWrapped(out, "keys", replay.keys, kRunsPerLine, RunToken);
  if (replay.versus != VersusSide::None) {
    WriteWrapped(out, "keys2", replay.farKeys, kRunsPerLine, RunToken);
  }
  // The reader refuses 'draws' lines when a generator is named, and an empty list writes nothing.
  WriteWrapped(out, "draws", replay.draws, kDrawsPerLine, ExactNumber);
  for (const MatchChange& change : replay.changes) {
    out += "change " + std::to_string(change.frame) + " " + std::string(NameOf(change.kind).name) +
           " " + std::to_string(change.value) + "\n";
  }
  for (const RecordedPoint& point : replay.points) {
    out += "point " + std::to_string(point.frame) + (point.playerWon ? " player\n" : " cpu\n");
  }
  const MatchEnd& end = replay.end;
  out += std::string("end ") + EndKindName(end.how) + " " + std::to_string(end.frames) + " " +
         std::to_string(end.playerScore) + " " + std::to_string(end.cpuScore) + " " +
         std::to_string(end.elapsedMs) + "\n";
  return out;
}

// Only FormatError becomes a message; any other exception passes on to the caller.
ReplayReadResult ReadReplayText(std::string_view text) {
  try {
    return {Read(text), {}};
  } catch (const FormatError& error) {
    return {std::nullopt, error.what()};
  }
}

std::optional<MatchEndKind> EndKindNamed(std::string_view name) {
  for (const MatchEndKind how : {MatchEndKind::Won, MatchEndKind::Lost, MatchEndKind::Tied,
                                 MatchEndKind::Stopped, MatchEndKind::Closed}) {
    if (name == EndKindName(how)) return how;
  }
  return std::nullopt;
}

std::string ExactNumber(double value) {
  return ShortestText(value);
}

ReplayReadResult ReadReplayFile(const FileStore& files, const std::filesystem::path& file,
                                std::string_view shownAs) {
  // Files larger than 64 MiB (64 << 20 bytes) are reported as too big, not read.
  constexpr std::size_t kLargestReplay = 64u << 20;
  const std::string name = shownAs.empty() ? file.string() : std::string(shownAs);
  const FileContent content = files.Read(file, kLargestReplay);
  switch (content.status.fault) {
    case FileFault::None:
      break;
    case FileFault::Missing:
      return {std::nullopt, "there is no replay file " + name};
    case FileFault::TooBig:
      return {std::nullopt, name + " is too big to be a replay"};
    case FileFault::Failed:
      return {std::nullopt,
              "the replay file " + name + " cannot be read: " + content.status.reason};
  }
  ReplayReadResult read = ReadReplayText(content.bytes);
  // Read errors get the file's name put in front; the fault messages above already name it.
  if (!read.replay) read.error = name + ": " + read.error;
  return read;
}

}  // namespace korvane
