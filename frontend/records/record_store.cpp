// Keeping matches on disk: the replay file, the history line, and the removal of old replays.
#include "frontend/records/record_store.h"

#include <set>

#include "frontend/records/replay_files.h"
#include "frontend/replay/replay_text.h"

namespace korvane {

namespace {

// Each attempt passes its number to ReplayFileName. Once 100 candidate names all exist, the save
// fails.
constexpr int kMaxNameAttempts = 100;
// About 200 000 matches: more than anyone plays, and a bound on what a strange file costs.
constexpr size_t kHistoryReadLimit = 64u << 20;

// Saves the replay under a name no other file has; the name, or the reason it failed.
struct SavedReplay {
  // Empty when the replay was not saved.
  std::string name;
  // Set only when the replay was not saved.
  std::optional<std::string> failure;
};

// The folder is made first. A name that already exists is skipped, so no file is overwritten. A
// failed write returns at once without trying another name.
SavedReplay SaveReplay(FileStore& files, const std::filesystem::path& folder, const Replay& replay,
                       std::chrono::system_clock::time_point endedAt) {
  if (FileStatus made = files.MakeFolder(folder); !made.Ok()) return {{}, made.reason};
  for (int attempt = 1; attempt <= kMaxNameAttempts; ++attempt) {
    const std::string name =
        ReplayFileName(endedAt, replay.end.playerScore, replay.end.cpuScore, attempt);
    if (files.Exists(folder / name)) continue;
    if (FileStatus written = files.Replace(folder / name, WriteReplayText(replay)); !written.Ok()) {
      return {{}, written.reason};
    }
    return {name, std::nullopt};
  }
  return {{}, std::string("every name for it is taken")};
}

void RemoveOldReplays(FileStore& files, const std::filesystem::path& folder,
                      const std::set<std::string>& bestReplays, size_t replaysKept,
                      KeptMatch& kept) {
  // A replay that cannot be removed costs only a warning, and the remaining removals are still
  // tried.
  for (const std::string& name : ReplaysToRemove(files.List(folder), bestReplays, replaysKept)) {
    if (FileStatus removed = files.Remove(folder / name); !removed.Ok()) {
      kept.warnings.push_back("old replay " + name + " not removed: " + removed.reason);
    }
  }
}

}  // namespace

// The replays of matches that set a best; RemoveOldReplays spares these beyond the kept count.
std::set<std::string> BestReplays(const std::vector<MatchRecord>& history) {
  std::set<std::string> names;
  for (const MatchRecord& record : history) {
    if (record.personalBest && !record.replay.empty()) names.insert(record.replay);
  }
  return names;
}

History LoadHistory(const FileStore& files, const std::filesystem::path& historyFile) {
  FileContent content = files.Read(historyFile, kHistoryReadLimit);
  // A missing file is an empty history with no warning, as on a first run. A file that cannot be
  // read gives only a warning.
  if (content.status.fault == FileFault::Missing) return {};
  if (content.status.fault == FileFault::Failed) {
    return {{}, {"the history cannot be read: " + content.status.reason}};
  }
  const bool tooLong = content.status.fault == FileFault::TooBig;
  // The bytes read are cut back to just after the last '\n', so a line split by the limit is not
  // reported as damaged. With no '\n' at all, rfind gives npos, and npos + 1 wraps to 0, leaving
  // nothing to read.
  if (tooLong) content.bytes.resize(content.bytes.rfind('\n') + 1);
  History history = ReadHistory(content.bytes);
  if (tooLong) {
    // kHistoryReadLimit >> 20 gives 64, so the warning reads "64 MiB".
    history.warnings.push_back("the history is longer than " +
                               std::to_string(kHistoryReadLimit >> 20) +
                               " MiB: only its first lines were read");
  }
  return history;
}

KeptMatch KeepMatch(FileStore& files, const RecordFolders& folders, const Replay& replay,
                    MatchRecord record, std::chrono::system_clock::time_point endedAt,
                    std::set<std::string> bestReplays, size_t replaysKept) {
  KeptMatch kept;
  kept.record = std::move(record);
  try {
    // The replay is saved first so that its name goes into the history line. If the save fails,
    // the name stays empty and the line is still appended.
    const SavedReplay saved = SaveReplay(files, folders.replays, replay, endedAt);
    if (saved.failure) kept.notices.push_back("The replay could not be saved: " + *saved.failure);
    kept.record.replay = saved.name;
    if (FileStatus added = files.AppendLine(folders.history, HistoryLine(kept.record));
        !added.Ok()) {
      kept.notices.push_back("The match could not be added to the history: " + added.reason);
    }
    // When the replay was not saved, old replays are left in place.
    if (saved.failure) return kept;
    // This match's replay joins the spared names when it set a best, since the set was taken
    // before its name was known.
    if (kept.record.personalBest) bestReplays.insert(kept.record.replay);
    RemoveOldReplays(files, folders.replays, bestReplays, replaysKept, kept);
  } catch (const std::exception& error) {
    kept.notices.push_back(std::string("The match could not be kept: ") + error.what());
  }
  return kept;
}

}  // namespace korvane
