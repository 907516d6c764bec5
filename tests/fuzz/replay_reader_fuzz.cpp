// Fuzzes the replay file reader: it gives a replay or a message, and a replay it gives writes out
// to text that reads back as the same replay.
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
  const korvane::ReplayReadResult again =
      korvane::ReadReplayText(korvane::WriteReplayText(*read.replay));
  if (!again.replay || !(*again.replay == *read.replay)) std::abort();
  return 0;
}
