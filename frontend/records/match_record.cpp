// One match in the history, as a line of JSON.
#include "frontend/records/match_record.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/opponents.h"
#include "frontend/options/option_table.h"

namespace korvane {

namespace {

using Json = nlohmann::json;

// Carries the short reason a line is rejected. Read throws it, and ReadHistoryLine turns it into
// the returned error text.
class BadLine : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every field a line must have is looked up here, so a missing one throws with a message such as
// `no "date"`.
const Json& Field(const Json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end()) throw BadLine(std::string("no \"") + name + "\"");
  return *found;
}

// JSON keeps signed and unsigned integers apart. An unsigned value above `high` is rejected before
// the cast to int64_t, so a value of 2^63 or more cannot wrap negative and pass the range check.
// Example: "loops": 3.0 is a float and throws "is not a whole number"; "loops": -3 with low 1
// throws "is out of range".
int64_t Whole(const Json& object, const char* name, int64_t low, int64_t high) {
  const Json& value = Field(object, name);
  if (!value.is_number_integer())
    throw BadLine(std::string("\"") + name + "\" is not a whole number");
  const bool isUnsigned = value.is_number_unsigned();
  if (isUnsigned && value.get<uint64_t>() > static_cast<uint64_t>(high)) {
    throw BadLine(std::string("\"") + name + "\" is out of range");
  }
  const int64_t number =
      isUnsigned ? static_cast<int64_t>(value.get<uint64_t>()) : value.get<int64_t>();
  if (number < low || number > high) throw BadLine(std::string("\"") + name + "\" is out of range");
  return number;
}

// Throws when the field is missing or is not a JSON string; an empty string is accepted.
std::string Text(const Json& object, const char* name) {
  const Json& value = Field(object, name);
  if (!value.is_string()) throw BadLine(std::string("\"") + name + "\" is not a text");
  return value.get<std::string>();
}

// Only the JSON values true and false pass; 0, 1 or "true" are rejected.
bool Flag(const Json& object, const char* name) {
  const Json& value = Field(object, name);
  if (!value.is_boolean()) throw BadLine(std::string("\"") + name + "\" is not true or false");
  return value.get<bool>();
}

// An absent "versus" means a match against the computer. A present one must name a side other than
// None, since HistoryLine writes the field only for a match of two people.
VersusSide Versus(const Json& object) {
  if (!object.contains("versus")) return VersusSide::None;
  const std::string text = Text(object, "versus");
  const std::optional<VersusSide> side = VersusSideNamed(text);
  if (!side || *side == VersusSide::None) throw BadLine("unknown \"versus\" '" + text + "'");
  return *side;
}

// An absent "opponent" gives 0. A present one must be a name OpponentNamed knows, and its number
// is narrowed to uint8_t.
uint8_t Opponent(const Json& object) {
  if (!object.contains("opponent")) return 0;
  const std::string name = Text(object, "opponent");
  const std::optional<int> number = OpponentNamed(name);
  if (!number) throw BadLine("unknown \"opponent\" '" + name + "'");
  return static_cast<uint8_t>(*number);
}

// "tour" is optional but must be an object when present. Its level runs from 1 to kOpponentCount,
// its lives from 0 to 99, and its score is a non-negative int32_t.
std::optional<TourMark> Tour(const Json& object) {
  if (!object.contains("tour")) return std::nullopt;
  const Json& tour = Field(object, "tour");
  if (!tour.is_object()) throw BadLine("\"tour\" is not an object");
  TourMark mark;
  mark.level = static_cast<int16_t>(Whole(tour, "level", 1, kOpponentCount));
  mark.livesLeft = static_cast<int16_t>(Whole(tour, "livesLeft", 0, 99));
  mark.score = static_cast<int32_t>(Whole(tour, "score", 0, std::numeric_limits<int32_t>::max()));
  return mark;
}

// "end" is required and must be a name EndKindNamed knows.
MatchEndKind EndKind(const Json& object) {
  const std::string text = Text(object, "end");
  if (const std::optional<MatchEndKind> how = EndKindNamed(text)) return *how;
  throw BadLine("unknown \"end\" '" + text + "'");
}

// Parsing with exceptions off turns malformed text into a discarded value, which is then reported
// as "not JSON". Any other exception from the JSON library passes up to ReadHistoryLine.
MatchRecord Read(std::string_view line) {
  const Json object = Json::parse(line, nullptr, false);
  if (object.is_discarded()) throw BadLine("not JSON");
  if (!object.is_object()) throw BadLine("not a JSON object");
  MatchRecord record;
  record.date = Text(object, "date");
  record.version = Text(object, "version");
  record.hardCpu = Flag(object, "hardCpu") ? 1 : 0;
  const PanelSettingField& steps = FieldOf(PanelSettingId::ProgressiveStep);
  record.progressive =
      static_cast<int16_t>(Whole(object, "progressive", steps.minimum, steps.maximum));
  // A line needs exactly one of "scoreLimit" and "loops"; having both or neither throws. The other
  // field keeps its -1 default, which is how KindOf and HistoryLine tell a score game from a loop
  // game.
  const bool scoreGame = object.contains("scoreLimit");
  if (scoreGame == object.contains("loops"))
    throw BadLine("needs one of \"scoreLimit\" and \"loops\"");
  if (scoreGame) {
    const PanelSettingField& limit = FieldOf(PanelSettingId::ScoreLimit);
    record.scoreLimit =
        static_cast<int16_t>(Whole(object, "scoreLimit", limit.minimum, limit.maximum));
  } else {
    const PanelSettingField& limit = FieldOf(PanelSettingId::LoopLimit);
    record.loops = static_cast<int16_t>(Whole(object, "loops", limit.minimum, limit.maximum));
  }
  // Scores must fit int16_t, and frame and second counts must fit int64_t; negative values are
  // rejected.
  constexpr int64_t kScoreHigh = std::numeric_limits<int16_t>::max();
  constexpr int64_t kCountHigh = std::numeric_limits<int64_t>::max();
  record.playerScore = static_cast<int16_t>(Whole(object, "playerScore", 0, kScoreHigh));
  record.computerScore = static_cast<int16_t>(Whole(object, "computerScore", 0, kScoreHigh));
  record.frames = Whole(object, "frames", 0, kCountHigh);
  record.seconds = Whole(object, "seconds", 0, kCountHigh);
  record.end = EndKind(object);
  record.versus = Versus(object);
  record.opponent = Opponent(object);
  record.tour = Tour(object);
  record.replay = Text(object, "replay");
  // A missing "personalBest" reads as false, and a missing "ending" leaves the text empty.
  record.personalBest = object.contains("personalBest") && Flag(object, "personalBest");
  if (object.contains("ending")) record.ending = Text(object, "ending");
  return record;
}

}  // namespace

// The date, the replay's file name and the best flag are left at their defaults for the caller to
// fill in. Seconds are truncated: an elapsedMs of 59 999 gives 59.
MatchRecord RecordOfMatch(const Replay& replay) {
  MatchRecord record;
  record.version = replay.gameVersion;
  record.hardCpu = replay.hardCpu;
  record.progressive = replay.progressiveStep;
  record.scoreLimit = replay.scoreLimit;
  record.loops = replay.loops;
  record.playerScore = replay.end.playerScore;
  record.computerScore = replay.end.cpuScore;
  record.frames = replay.end.frames;
  record.seconds = replay.end.elapsedMs / 1000;
  record.end = replay.end.how;
  record.versus = replay.versus;
  record.opponent = replay.opponent;
  // The guest of a network match played the far paddle: its line reads from its own side.
  if (replay.versus == VersusSide::Guest) {
    std::swap(record.playerScore, record.computerScore);
    // Only Won and Lost are mirrored; any other end reads the same from either side.
    if (record.end == MatchEndKind::Won) {
      record.end = MatchEndKind::Lost;
    } else if (record.end == MatchEndKind::Lost) {
      record.end = MatchEndKind::Won;
    }
  }
  return record;
}

std::string HistoryLine(const MatchRecord& record) {
  // An ordered object keeps the fields in this order in the file, for people who read it.
  nlohmann::ordered_json object;
  object["date"] = record.date;
  object["version"] = record.version;
  object["hardCpu"] = record.hardCpu == 1;
  object["progressive"] = record.progressive;
  // A positive scoreLimit writes a score game's line; any other value writes "loops" instead.
  // Either way the line carries exactly one of the two, as Read requires.
  if (record.scoreLimit > 0) {
    object["scoreLimit"] = record.scoreLimit;
  } else {
    object["loops"] = record.loops;
  }
  object["playerScore"] = record.playerScore;
  object["computerScore"] = record.computerScore;
  object["frames"] = record.frames;
  object["seconds"] = record.seconds;
  object["end"] = EndKindName(record.end);
  if (record.versus != VersusSide::None) object["versus"] = VersusSideName(record.versus);
  // The opponent is written by name only when OpponentNumbered finds one for the number. Otherwise
  // the field is left out, and Read gives 0 back.
  if (const OpponentStyle* opponent = OpponentNumbered(record.opponent)) {
    object["opponent"] = std::string(opponent->name);
  }
  if (record.tour) {
    object["tour"] = {{"level", record.tour->level},
                      {"livesLeft", record.tour->livesLeft},
                      {"score", record.tour->score}};
  }
  object["replay"] = record.replay;
  // personalBest is always written, even when false.
  object["personalBest"] = record.personalBest;
  if (!record.ending.empty()) object["ending"] = record.ending;
  // Invalid UTF-8 (a strange version text) is replaced rather than thrown about.
  return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Both kinds of exception a bad line can raise are caught here, so one damaged line becomes an
// error text instead of stopping ReadHistory.
HistoryLineRead ReadHistoryLine(std::string_view line) {
  try {
    return {Read(line), {}};
  } catch (const BadLine& error) {
    return {std::nullopt, error.what()};
  } catch (const Json::exception& error) {
    return {std::nullopt, error.what()};
  }
}

// `number` counts every line, blank ones too, so each warning names the line's place in the file.
History ReadHistory(std::string_view text) {
  History history;
  size_t number = 0;
  for (size_t pos = 0; pos < text.size();) {
    // The last line is read even without a trailing '\n': find returns npos, and min clamps it to
    // the text's size.
    const size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    // Drops the '\r' of a CRLF line end, so files written with Windows line ends still parse.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Empty lines and lines of only spaces or tabs are skipped without a warning.
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
    HistoryLineRead read = ReadHistoryLine(line);
    if (read.record) {
      history.matches.push_back(std::move(*read.record));
    } else {
      history.warnings.push_back("history line " + std::to_string(number) +
                                 " skipped: " + read.error);
    }
  }
  return history;
}

}  // namespace korvane
