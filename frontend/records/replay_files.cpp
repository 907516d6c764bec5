// Names of replay files and which old ones to remove.
#include "frontend/records/replay_files.h"

#include <algorithm>
#include <ctime>

namespace korvane {

namespace {

// Formats in UTC through gmtime_r, so the text does not depend on the machine's time zone.
// strftime returns 0 when the text would not fit in 64 bytes, which yields an empty string.
std::string FormatUtc(std::chrono::system_clock::time_point when, const char* format) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  const size_t length = std::strftime(text, sizeof text, format, &utc);
  return std::string(text, length);
}

// An empty run fails, so "_P-C20" is not taken for a score.
bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string IsoDate(std::chrono::system_clock::time_point when) {
  return FormatUtc(when, "%Y-%m-%dT%H:%M:%SZ");
}

std::string ReplayFileName(std::chrono::system_clock::time_point endedAt, int16_t playerScore,
                           int16_t cpuScore, int attempt) {
  // Appended rather than added up, which an optimising GCC 12 takes for overlapping copies.
  std::string name = FormatUtc(endedAt, "%Y-%m-%d_%H-%M-%S");
  name += "_P";
  name += std::to_string(playerScore);
  name += "-C";
  name += std::to_string(cpuScore);
  // A first attempt adds nothing, so attempts 0 and 1 give the same name, e.g.
  // "..._P30-C20.kvreplay". Attempt 3 gives "..._P30-C20_3.kvreplay".
  if (attempt > 1) {
    name += '_';
    name += std::to_string(attempt);
  }
  name += kReplayExtension;
  return name;
}

bool IsReplayFileName(std::string_view name) {
  // yyyy-mm-dd_hh-mm-ss_P<n>-C<n>[_<n>].kvreplay
  if (name.size() <= kReplayExtension.size() ||
      name.substr(name.size() - kReplayExtension.size()) != kReplayExtension) {
    return false;
  }
  name.remove_suffix(kReplayExtension.size());
  // The first 19 characters must be the date as ReplayFileName writes it: digits, with '-' at 4,
  // 7, 13 and 16 and '_' at 10. The numbers are not checked as a calendar date.
  const std::string_view date = name.substr(0, 19);
  if (date.size() != 19) return false;
  for (size_t i = 0; i < date.size(); ++i) {
    const char want = i == 4 || i == 7 || i == 13 || i == 16 ? '-' : i == 10 ? '_' : '0';
    if (want == '0' ? !(date[i] >= '0' && date[i] <= '9') : date[i] != want) return false;
  }
  std::string_view rest = name.substr(19);
  if (rest.substr(0, 2) != "_P") return false;
  rest.remove_prefix(2);
  const size_t dash = rest.find("-C");
  if (dash == std::string_view::npos || !AllDigits(rest.substr(0, dash))) return false;
  rest.remove_prefix(dash + 2);
  // With no '_' the find gives npos, and substr(0, npos) takes the whole of the computer's score.
  const size_t attempt = rest.find('_');
  if (!AllDigits(rest.substr(0, attempt))) return false;
  return attempt == std::string_view::npos || AllDigits(rest.substr(attempt + 1));
}

std::vector<std::string> ReplaysToRemove(std::vector<std::string> names,
                                         const std::set<std::string>& protectedNames, size_t keep) {
  std::erase_if(names, [](const std::string& name) { return !IsReplayFileName(name); });
  // Names begin with a zero-padded UTC date, so sorting the text in reverse puts later matches
  // first.
  std::sort(names.begin(), names.end(), std::greater<>());  // newest first
  std::vector<std::string> remove;
  // The first `keep` names stay whatever they are. Protected names past them stay too, without
  // taking a kept place.
  for (size_t i = keep; i < names.size(); ++i) {
    if (!protectedNames.contains(names[i])) remove.push_back(names[i]);
  }
  std::sort(remove.begin(), remove.end());
  return remove;
}

}  // namespace korvane
