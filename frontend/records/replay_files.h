// Names of replay files and which old ones to remove.
#pragma once

#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

inline constexpr std::string_view kReplayExtension = ".kvreplay";
inline constexpr size_t kReplaysKept = 100;

// "2026-12-13_02-24-40_P30-C20.kvreplay": the end of the match in UTC, then the scores. Names
// sort by date. `attempt` above 1 adds "_2", "_3"... for a second match that ended in the same
// second.
std::string ReplayFileName(std::chrono::system_clock::time_point endedAt, int16_t playerScore,
                           int16_t cpuScore, int attempt = 1);

// The date in ISO 8601, UTC, to the second: "2026-12-13T02:24:40Z".
std::string IsoDate(std::chrono::system_clock::time_point when);

// Whether a file name is one ReplayFileName makes.
bool IsReplayFileName(std::string_view name);

// The replay files to remove: every replay file but the `keep` newest and those in `protectedNames`
// (replays that set a personal best). Other files in the folder are never chosen.
std::vector<std::string> ReplaysToRemove(std::vector<std::string> names,
                                         const std::set<std::string>& protectedNames,
                                         size_t keep = kReplaysKept);

}  // namespace korvane
