// Keeping matches on disk: the replay file, the history line, and the removal of old replays.
#include "frontend/records/record_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

#include "frontend/records/personal_bests.h"
#include "frontend/records/replay_files.h"
#include "frontend/replay/replay_text.h"

namespace korvane {

namespace {

constexpr int kMaxNameAttempts = 100;
// About 200 000 matches: more than anyone plays, and a bound on what a strange file costs.
constexpr size_t kHistoryReadLimit = 64u << 20;

std::string Reason(int error) {
  return std::strerror(error);
}

std::optional<std::string> MakeFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return error.message();
  return std::nullopt;
}

// Writes all of `content` to the open file; false with errno set when it could not.
bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    content.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Saves the replay under a name no other file has; the name, or the reason it failed.
struct SavedReplay {
  std::string name;
  std::optional<std::string> failure;
};

SavedReplay SaveReplay(const std::filesystem::path& folder, const Replay& replay,
                       std::chrono::system_clock::time_point endedAt) {
  if (auto failure = MakeFolder(folder)) return {{}, failure};
  for (int attempt = 1; attempt <= kMaxNameAttempts; ++attempt) {
    const std::string name =
        ReplayFileName(endedAt, replay.end.playerScore, replay.end.cpuScore, attempt);
    std::error_code error;
    if (std::filesystem::exists(folder / name, error) || error) continue;
    if (auto failure = WriteWholeFile(folder / name, WriteReplayText(replay))) {
      return {{}, failure};
    }
    return {name, std::nullopt};
  }
  return {{}, std::string("every name for it is taken")};
}

std::vector<std::string> FileNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  return names;
}

std::set<std::string> BestReplays(const std::vector<MatchRecord>& history) {
  std::set<std::string> names;
  for (const MatchRecord& record : history) {
    if (record.personalBest && !record.replay.empty()) names.insert(record.replay);
  }
  return names;
}

void RemoveOldReplays(const std::filesystem::path& folder, const std::vector<MatchRecord>& history,
                      size_t replaysKept, KeptMatch& kept) {
  for (const std::string& name :
       ReplaysToRemove(FileNames(folder), BestReplays(history), replaysKept)) {
    std::error_code error;
    std::filesystem::remove(folder / name, error);
    if (error) kept.warnings.push_back("old replay " + name + " not removed: " + error.message());
  }
}

// Whether the file's last byte ends a line (true for an empty file).
bool EndsWithLineEnd(int fd) {
  const off_t size = ::lseek(fd, 0, SEEK_END);
  if (size <= 0) return true;
  char last = '\n';
  return ::pread(fd, &last, 1, size - 1) != 1 || last == '\n';
}

}  // namespace

std::optional<std::string> WriteWholeFile(const std::filesystem::path& file,
                                          std::string_view content) {
  std::string temporary = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX"));
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return Reason(errno);
  const bool written = WriteAll(fd, content) && ::fsync(fd) == 0;
  const int writeError = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    const int error = written ? errno : writeError;
    ::unlink(temporary.c_str());
    return Reason(error);
  }
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return Reason(error);
  }
  SyncFolder(file.parent_path());
  return std::nullopt;
}

std::optional<std::string> AppendLine(const std::filesystem::path& file, std::string_view line) {
  if (auto failure = MakeFolder(file.parent_path())) return failure;
  const int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return Reason(errno);
  // One write of the whole line. A crash can leave only the end of the file short of a line end;
  // the next line then starts on a line of its own, and the reader skips the damaged one.
  std::string whole = EndsWithLineEnd(fd) ? std::string() : std::string("\n");
  whole += line;
  whole += '\n';
  const bool written = WriteAll(fd, whole) && ::fsync(fd) == 0;
  const int error = errno;
  ::close(fd);
  if (!written) return Reason(error);
  return std::nullopt;
}

History LoadHistory(const std::filesystem::path& historyFile) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(historyFile, error)) return {};
  std::ifstream in(historyFile, std::ios::binary);
  if (!in) return {};
  // As much room as the file needs, and one byte past the limit to see that it goes further.
  const std::uintmax_t size = std::filesystem::file_size(historyFile, error);
  std::string text(error ? kHistoryReadLimit + 1
                         : static_cast<size_t>(std::min<std::uintmax_t>(size, kHistoryReadLimit + 1)),
                   '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  const bool tooLong = text.size() > kHistoryReadLimit;
  if (tooLong) text.resize(text.rfind('\n', kHistoryReadLimit) + 1);
  History history = ReadHistory(text);
  if (tooLong) {
    history.warnings.push_back("the history is longer than " +
                               std::to_string(kHistoryReadLimit >> 20) +
                               " MiB: only its first lines were read");
  }
  return history;
}

KeptMatch KeepMatch(const RecordFolders& folders, const Replay& replay,
                    std::chrono::system_clock::time_point endedAt, size_t replaysKept) {
  KeptMatch kept;
  try {
    kept.record = RecordOfMatch(replay);
    kept.record.date = IsoDate(endedAt);
    const SavedReplay saved = SaveReplay(folders.replays, replay, endedAt);
    if (saved.failure) kept.notices.push_back("The replay could not be saved: " + *saved.failure);
    kept.record.replay = saved.name;

    History history = LoadHistory(folders.history);
    kept.warnings = std::move(history.warnings);
    kept.record.personalBest = SetsPersonalBest(kept.record, history.matches);
    if (auto failure = AppendLine(folders.history, HistoryLine(kept.record))) {
      kept.notices.push_back("The match could not be added to the history: " + *failure);
    } else {
      history.matches.push_back(kept.record);
    }
    if (!saved.failure) RemoveOldReplays(folders.replays, history.matches, replaysKept, kept);
  } catch (const std::exception& error) {
    kept.notices.push_back(std::string("The match could not be kept: ") + error.what());
  }
  return kept;
}

}  // namespace korvane
