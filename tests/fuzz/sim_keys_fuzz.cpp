// Fuzzes the simulator's keys file reader: any bytes give key sets or a ScriptError, nothing else.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "tools/sim/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  try {
    for (const korvane::HeldKeys keys : korvane::sim::ParseKeyScript(in)) {
      (void)korvane::sim::KeyNames(keys);
    }
  } catch (const korvane::sim::ScriptError&) {
  }
  return 0;
}
