// korvane-soundgen: writes the game's six effect wave files into the folder given.
#include <filesystem>
#include <iostream>

#include "tools/soundgen/effect_sounds.h"
#include "tools/soundgen/wave_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: korvane-soundgen <folder>\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  // Creates any missing parent folders as well; a folder that already exists is left as it is.
  std::filesystem::create_directories(folder);
  for (const auto& effect : korvane::soundgen::SynthesizeEffects()) {
    const auto path = folder / (effect.name + ".wav");
    // The first failed write ends the run with status 1 and keeps the files already written;
    // status 2 above means a wrong argument count.
    if (!korvane::soundgen::WriteMonoWave(path, effect.samples, korvane::soundgen::kEffectRate)) {
      std::cerr << "cannot write " << path << "\n";
      return 1;
    }
    std::cout << path.string() << "\n";
  }
  return 0;
}
