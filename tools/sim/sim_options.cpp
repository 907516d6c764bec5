// The simulator's command line.
#include "tools/sim/sim_options.h"

#include <charconv>

#include "frontend/options/option_table.h"
#include "engine/opponents.h"
#include "tools/sim/skilled_player.h"

namespace korvane::sim {

namespace {

int64_t ParseWhole(const std::string& option, const std::string& text, int64_t low, int64_t high) {
  int64_t value = 0;
  // from_chars rejects empty text, leading spaces and a leading '+', and reports a value beyond
  // int64 as out of range, so "12x", " 5" and "+5" all fail.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    throw UsageError(option + " takes a whole number from " + std::to_string(low) + " to " +
                     std::to_string(high) + ", not '" + text + "'");
  }
  return value;
}

// A number within the range the option tables give the setting.
template <typename Field>
int64_t ParseWithin(const std::string& option, const std::string& text, const Field& field) {
  // The bounds come from the option tables and are quoted in ParseWhole's error message.
  return ParseWhole(option, text, field.minimum, field.maximum);
}

// The names of a table's rows, separated by commas.
template <typename Rows>
std::string NamesOf(const Rows& rows) {
  // An empty table gives an empty string.
  std::string names;
  for (const auto& row : rows) {
    if (!names.empty()) names += ", ";
    names += row.name;
  }
  return names;
}

std::string SkillNames() {
  return NamesOf(PlayerSkills());
}

std::string OpponentNames() {
  return NamesOf(Opponents());
}

}  // namespace

std::string SimUsage() {
  // The skill and opponent names are built from their tables when the text is made.
  return "usage: korvane-sim [options]\n"
         "Plays one Korvane match, the computer (or a second scripted person) against a scripted\n"
         "player, with no window.\n"
         "  --keys FILE         the player's held keys, one line per frame: names from\n"
         "                      left right up down boost narrow widen smash\n"
         "  --follow SKILL      instead of keys, a player who watches the ball, of one of the\n"
         "                      skills " +
         SkillNames() +
         "\n"
         "  --versus            a second scripted person plays the far paddle, not the computer\n"
         "  --keys2 FILE        that person's held keys, as --keys, in the court's terms (left\n"
         "                      moves towards the player's left)\n"
         "  --draws FILE        every random draw of the match, one number in [0, 1) per line\n"
         "  --seed N            seed of the game's generator (default: from the clock)\n"
         "  --hard              the hard computer\n"
         "  --opponent NAME     a tour opponent plays the far paddle instead of the computer:\n"
         "                      " +
         OpponentNames() +
         "\n"
         "  --far-limit N       the match also ends when the far side reaches N, 1 to 600\n"
         "  --progressive K     progressive scoring step, 0 to 3 (default 0)\n"
         "  --score-limit N     score game to N, 1 to 600 (default: score game to 150)\n"
         "  --loops N           loop game of N frames, 1 to 12000\n"
         "  --max-frames N      stop the match after N frames (default 1000000)\n"
         "  --trace             write every frame as JSON Lines instead of a summary\n"
         "  --record FILE       also write the match's replay to FILE\n"
         "  --replay FILE       play a replay again instead (with --trace at most); exits 0\n"
         "                      when it ends as recorded, 3 when it differs\n"
         "  --link FILE BASE_URL  print the link that watches the replay FILE on the page at\n"
         "                      BASE_URL (the replay deflated, in the address's fragment)\n"
         "  --help              show this text\n";
}

SimOptions ParseSimOptions(const std::vector<std::string>& args) {
  SimOptions options;
  bool scoreGiven = false;
  bool loopsGiven = false;
  bool matchGiven = false;  // an option that describes the match itself
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Only these options leave the match to a file; every other argument, even an unknown one,
    // counts as describing the match.
    if (arg != "--replay" && arg != "--trace" && arg != "--help" && arg != "-h" &&
        arg != "--link") {
      matchGiven = true;
    }
    // value() moves i past the value, so the loop never reads a value as an option; --link calls
    // it twice and needs two values.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
      return args[++i];
    };
    if (arg == "--keys") {
      options.keysFile = value();
    } else if (arg == "--follow") {
      const std::string& name = value();
      if (!PlayerSkillNamed(name)) {
        throw UsageError("--follow takes one of " + SkillNames() + ", not '" + name + "'");
      }
      options.followSkill = name;
    } else if (arg == "--keys2") {
      options.farKeysFile = value();
    } else if (arg == "--versus") {
      options.versus = true;
    } else if (arg == "--draws") {
      options.drawsFile = value();
    } else if (arg == "--seed") {
      // The seed is unsigned but is capped at INT64_MAX, since ParseWhole works in int64_t.
      options.seed = static_cast<uint64_t>(ParseWhole(arg, value(), 0, INT64_MAX));
    } else if (arg == "--hard") {
      options.hardCpu = 1;
    } else if (arg == "--opponent") {
      const std::string& name = value();
      const std::optional<int> number = OpponentNamed(name);
      if (!number) {
        throw UsageError("--opponent takes one of " + OpponentNames() + ", not '" + name + "'");
      }
      // A repeated option keeps its last value.
      options.opponent = static_cast<uint8_t>(*number);
    } else if (arg == "--far-limit") {
      options.farScoreLimit = static_cast<int16_t>(ParseWhole(arg, value(), 1, 600));
    } else if (arg == "--progressive") {
      options.progressiveStep =
          static_cast<int16_t>(ParseWithin(arg, value(), FieldOf(PanelSettingId::ProgressiveStep)));
    } else if (arg == "--score-limit") {
      options.scoreLimit =
          static_cast<int16_t>(ParseWithin(arg, value(), FieldOf(PanelSettingId::ScoreLimit)));
      scoreGiven = true;
    } else if (arg == "--loops") {
      options.loops =
          static_cast<int16_t>(ParseWithin(arg, value(), FieldOf(PanelSettingId::LoopLimit)));
      loopsGiven = true;
    } else if (arg == "--max-frames") {
      options.maxFrames = ParseWhole(arg, value(), 1, INT64_MAX);
    } else if (arg == "--record") {
      options.recordFile = value();
    } else if (arg == "--replay") {
      options.replayFile = value();
    } else if (arg == "--link") {
      options.linkFile = value();
      options.linkBase = value();
    } else if (arg == "--trace") {
      options.trace = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else {
      throw UsageError("unknown option '" + arg + "'");
    }
  }
  // The clash is tested first, so a score limit of -1, which marks the loop game here, is only
  // ever set together with --loops.
  if (scoreGiven && loopsGiven) throw UsageError("choose either --score-limit or --loops");
  if (loopsGiven) options.scoreLimit = -1;
  // options.seed is set only by --seed, so a seed from the clock never clashes with --draws.
  if (options.seed && options.drawsFile) throw UsageError("--seed and --draws exclude each other");
  if (options.farKeysFile && !options.versus) throw UsageError("--keys2 goes with --versus");
  if (options.followSkill && options.keysFile)
    throw UsageError("--follow and --keys exclude each other");
  if (options.opponent != 0 && options.versus) {
    throw UsageError("--opponent and --versus exclude each other");
  }
  // --replay and --trace do not set matchGiven, so they are tested by name here. --help sets
  // nothing and passes both checks, and Run prints the usage before anything else.
  if (options.linkFile && (matchGiven || options.replayFile || options.trace)) {
    throw UsageError("--link takes the whole match from the file: nothing goes with it");
  }
  // --replay thus goes only with --trace and --help.
  if (options.replayFile && matchGiven) {
    throw UsageError("--replay takes the whole match from the file: only --trace goes with it");
  }
  return options;
}

}  // namespace korvane::sim
