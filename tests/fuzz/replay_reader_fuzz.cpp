// Fuzzes the replay file reader: it gives a replay or a message, and a replay it gives writes out
// to text that reads back as the same replay and writes out the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frontend/replay/replay_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const korvane::ReplayReadResult read = korvane::ReadReplayText(text);
  if (!read.replay) {
    if (read.error.empty()) std::abort();
    return 0;
  }
  const std::string written = korvane::WriteReplayText(*read.replay);
  const korvane::ReplayReadResult again = korvane::ReadReplayText(written);
  if (!again.replay || !(*again.replay == *read.replay)) std::abort();
  if (korvane::WriteReplayText(*again.replay) != written) std::abort();
  return 0;
}
