// korvane-sim: plays one match headless, the computer or a second scripted person against a
// scripted player, or a replay.
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>

#include "frontend/replay/game_version.h"
#include "frontend/replay/match_link.h"
#include "frontend/replay/replay_text.h"
#include "platform/random_generator.h"
#include "tools/sim/draw_script.h"
#include "tools/sim/key_script.h"
#include "tools/sim/sim_options.h"
#include "tools/sim/simulator.h"

namespace {

using namespace korvane;
using namespace korvane::sim;

// Exit code 1 is left for a failed write to standard output.
constexpr int kBadInput = 2;
constexpr int kReplayDiffers = 3;

std::ifstream OpenInput(const std::string& path, const char* what) {
  // Binary mode reads the bytes as they are, without newline translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScriptError(std::string("cannot open the ") + what + " file '" + path + "'");
  return in;
}

Replay ReadReplayFile(const std::string& path) {
  std::ifstream in = OpenInput(path, "replay");
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Only bad() is tested, because reading to the end of the file sets eofbit and failbit.
  if (in.bad()) throw ScriptError("cannot read the replay file '" + path + "'");
  ReplayReadResult read = ReadReplayText(text);
  if (!read.replay) throw ScriptError("replay file '" + path + "': " + read.error);
  return std::move(*read.replay);
}

void WriteReplayFile(const std::string& path, const Replay& replay) {
  std::ofstream out(path, std::ios::binary);
  out << WriteReplayText(replay);
  // Closing before the test lets a failed flush show in the stream's state.
  out.close();
  if (!out) throw ScriptError("cannot write the replay file '" + path + "'");
}

int PlayReplayFile(const SimOptions& options) {
  const korvane::Replay replay = ReadReplayFile(*options.replayFile);
  // A version that differs only warns; the replay still runs, and a difference it causes ends with
  // exit code 3.
  if (replay.gameVersion != kGameVersion) {
    std::cerr << "korvane-sim: the replay was recorded by version " << replay.gameVersion
              << ", this is version " << kGameVersion << '\n';
  }
  // Standard output is flushed before the difference goes to standard error.
  std::ios::sync_with_stdio(false);
  const ReplayRun run = RunReplay(replay, options.trace, std::cout);
  if (!options.trace) {
    std::cout << SummaryLine(run.summary) << ", time spent " << run.summary.timeSpent << '\n';
  }
  std::cout.flush();
  if (run.difference) {
    std::cerr << "korvane-sim: the replay differs from the recording at frame "
              << run.difference->frame << ": " << run.difference->what << '\n';
    return kReplayDiffers;
  }
  return std::cout ? 0 : 1;
}

// The replay is read (and so checked) first; the link holds the text the game would write of it.
int PrintLink(const SimOptions& options) {
  const korvane::Replay replay = ReadReplayFile(*options.linkFile);
  std::cout << MatchLinkOf(WriteReplayText(replay), options.linkBase) << '\n';
  std::cout.flush();
  return std::cout ? 0 : 1;
}

int Run(const std::vector<std::string>& args) {
  // ParseSimOptions has rejected clashing options, so help, replay and link can be served in this
  // order, and only a plain match goes on.
  const SimOptions options = ParseSimOptions(args);
  if (options.help) {
    std::cout << SimUsage();
    return 0;
  }
  if (options.replayFile) return PlayReplayFile(options);
  if (options.linkFile) return PrintLink(options);
  std::vector<HeldKeys> keyFrames;
  if (options.keysFile) {
    std::ifstream in = OpenInput(*options.keysFile, "keys");
    keyFrames = ParseKeyScript(in);
  }
  // Without --keys the script is empty and holds nothing in any frame.
  ScriptedKeys keys(std::move(keyFrames));
  std::vector<HeldKeys> farKeyFrames;
  if (options.farKeysFile) {
    std::ifstream in = OpenInput(*options.farKeysFile, "keys2");
    farKeyFrames = ParseKeyScript(in, "keys2");
  }
  ScriptedKeys farKeys(std::move(farKeyFrames));

  std::unique_ptr<RandomSource> random;
  MatchExtras extras;
  // The far script is always handed over; without --keys2 it is empty.
  extras.farKeys = &farKeys;
  korvane::Replay recording;
  // With a draws file every draw comes from it and extras.generator stays unset. Otherwise the
  // seed, or one from the clock, seeds a generator that extras also receives.
  if (options.drawsFile) {
    std::ifstream in = OpenInput(*options.drawsFile, "draws");
    random = std::make_unique<ScriptedDraws>(ParseDrawScript(in));
  } else {
    auto generator =
        std::make_unique<UniformRandom>(options.seed.value_or(UniformRandom::ClockSeed()));
    extras.generator = generator.get();
    random = std::move(generator);
  }
  if (options.recordFile) extras.recording = &recording;

  std::ios::sync_with_stdio(false);
  const SimSummary summary = RunMatch(options, keys, *random, std::cout, extras);
  if (!options.trace) std::cout << SummaryLine(summary) << '\n';
  std::cout.flush();
  // The replay is written only after the summary; a failed write throws ScriptError and exits 2.
  if (options.recordFile) WriteReplayFile(*options.recordFile, recording);
  return std::cout ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // Only usage and script errors become exit code 2; other exceptions leave main.
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& error) {
    std::cerr << "korvane-sim: " << error.what() << "\n" << SimUsage();
    return kBadInput;
  } catch (const ScriptError& error) {
    std::cerr << "korvane-sim: " << error.what() << '\n';
    return kBadInput;
  }
}
