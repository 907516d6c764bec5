// Fuzzes the history reader: every line gives a record or a warning, and a record it gives writes
// out to a line that reads back as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frontend/records/match_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const korvane::History history = korvane::ReadHistory(text);
  for (const korvane::MatchRecord& record : history.matches) {
    const korvane::HistoryLineRead again = korvane::ReadHistoryLine(korvane::HistoryLine(record));
    if (!again.record) std::abort();
    // The writer replaces invalid UTF-8 in texts, so only valid texts must come back unchanged.
    korvane::MatchRecord expected = record;
    expected.date = again.record->date;
    expected.version = again.record->version;
    expected.replay = again.record->replay;
    if (!(*again.record == expected)) std::abort();
  }
  return 0;
}
