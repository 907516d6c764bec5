// korvane-sim: plays one match headless, the computer against a scripted player.
#include <fstream>
#include <iostream>
#include <memory>

#include "platform/random_generator.h"
#include "tools/sim/draw_script.h"
#include "tools/sim/key_script.h"
#include "tools/sim/sim_options.h"
#include "tools/sim/simulator.h"

namespace {

using namespace korvane;
using namespace korvane::sim;

constexpr int kBadInput = 2;

std::ifstream OpenInput(const std::string& path, const char* what) {
  std::ifstream in(path);
  if (!in) throw ScriptError(std::string("cannot open the ") + what + " file '" + path + "'");
  return in;
}

int Run(const std::vector<std::string>& args) {
  const SimOptions options = ParseSimOptions(args);
  if (options.help) {
    std::cout << SimUsage();
    return 0;
  }
  std::vector<HeldKeySet> keyFrames;
  if (options.keysFile) {
    std::ifstream in = OpenInput(*options.keysFile, "keys");
    keyFrames = ParseKeyScript(in);
  }
  ScriptedKeys keys(std::move(keyFrames));

  std::unique_ptr<RandomSource> random;
  if (options.drawsFile) {
    std::ifstream in = OpenInput(*options.drawsFile, "draws");
    random = std::make_unique<ScriptedDraws>(ParseDrawScript(in));
  } else {
    random = std::make_unique<UniformRandom>(options.seed.value_or(UniformRandom::ClockSeed()));
  }

  std::ios::sync_with_stdio(false);
  const SimSummary summary = RunMatch(options, keys, *random, std::cout);
  if (!options.trace) std::cout << SummaryLine(summary) << '\n';
  std::cout.flush();
  return std::cout ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& error) {
    std::cerr << "korvane-sim: " << error.what() << "\n" << SimUsage();
    return kBadInput;
  } catch (const ScriptError& error) {
    std::cerr << "korvane-sim: " << error.what() << '\n';
    return kBadInput;
  }
}
