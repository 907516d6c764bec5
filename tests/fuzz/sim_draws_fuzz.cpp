// Fuzzes the simulator's draws file reader: it yields only values in [0, 1) or a ScriptError.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "tools/sim/draw_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  try {
    for (const double draw : korvane::sim::ParseDrawScript(in)) {
      if (!(draw >= 0.0 && draw < 1.0)) std::abort();
    }
  } catch (const korvane::sim::ScriptError&) {
  }
  return 0;
}
