// Every match the player plays, kept: its replay and its line in the history, and the personal
// bests. A match counts at once, when it ends; the disk work follows in the background, so play
// never waits for the disk.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/background_work.h"
#include "frontend/records/match_record.h"
#include "frontend/records/record_folders.h"
#include "frontend/records/replay_files.h"
#include "frontend/replay/replay.h"
#include "platform/file_store.h"

namespace korvane {

struct KeptMatch;

class MatchRecords {
 public:
  // What the records tell the game: the history changed (a match was added, or its line completed
  // once saved), something could not be kept (a few words each), warnings for the log.
  struct Listener {
    std::function<void()> changed;
    std::function<void(const std::vector<std::string>& notices)> noticed;
    std::function<void(const std::string& warning)> warned;
  };

  // `files` is used from the background work too. Beyond the newest `replaysKept` replays, those
  // that set no personal best are removed.
  MatchRecords(FileStore& files, RecordFolders folders, BackgroundWork& background,
               std::size_t replaysKept = kReplaysKept);

  void SetListener(Listener listener) { listener_ = std::move(listener); }
  // Reads the history that is already there; damaged lines are skipped with a warning each.
  void Load();

  // Counts the match that ended at `endedAt` in the history at once, and decides there, once,
  // whether it sets a personal best (or, for a level of the tour, a best of the tour's): true when
  // it does. Its replay and history line are saved in the background; `ending` says why a network
  // match ended, when it ended otherwise than by its rules or the player.
  bool Keep(std::shared_ptr<const Replay> replay, std::chrono::system_clock::time_point endedAt,
            const std::string& ending = {}, std::optional<TourMark> tour = std::nullopt);
  // Returns once every match given to Keep is on the disk (or has failed to get there).
  void Finish();

  // The history as far as this run knows it, oldest first.
  const std::vector<MatchRecord>& History() const { return history_; }
  // The file of a match's replay; empty when it kept none.
  std::filesystem::path ReplayFile(const MatchRecord& record) const;

  // The last match played: this run's in memory, else the newest replay in the history; or why
  // there is none.
  struct LastMatch {
    std::shared_ptr<const Replay> replay;
    std::string error;
  };
  LastMatch FindLastMatch() const;

 private:
  void Saved(std::size_t index, const KeptMatch& kept);

  FileStore& files_;
  RecordFolders folders_;
  BackgroundWork& background_;
  std::size_t replaysKept_;
  Listener listener_;
  std::vector<MatchRecord> history_;
  std::shared_ptr<const Replay> lastReplay_;
};

}  // namespace korvane
