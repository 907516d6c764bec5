// Keeps every match the player plays: its replay, its line in the history and the personal bests.
// The disk work runs on a thread of its own, one match after another, so the window never waits
// for a disk; shut-down waits for it, so nothing is lost.
#pragma once

#include <QObject>
#include <QStringList>
#include <QThreadPool>
#include <memory>
#include <vector>

#include "frontend/records/match_record.h"
#include "frontend/records/record_folders.h"
#include "frontend/replay/replay.h"

namespace korvane {

class MatchKeeper final : public QObject {
  Q_OBJECT

 public:
  // Reads the history that is already there.
  explicit MatchKeeper(RecordFolders folders, QObject* parent = nullptr);
  ~MatchKeeper() override;

  // Counts the match in the history at once and saves its replay and history line in the
  // background. True when it beats the best of its kind so far.
  bool Keep(std::shared_ptr<const Replay> replay);
  // Returns once every match given to Keep is on the disk (or has failed to get there).
  void Wait();

  // The history as far as this run knows it, oldest first.
  const std::vector<MatchRecord>& History() const { return history_; }
  // The file of a match's replay; empty when it kept none.
  std::filesystem::path ReplayFile(const MatchRecord& record) const;
  // The last match played: this run's in memory, else the newest replay in the history; or an
  // error saying why there is none.
  struct LastMatch {
    std::shared_ptr<const Replay> replay;
    QString error;
  };
  LastMatch FindLastMatch() const;

 signals:
  // Something could not be kept ("The replay could not be saved: ..."), in a few words each.
  void noticed(const QStringList& notices);
  // A match was added to the history, or its line was completed once saved (date, replay file).
  void historyChanged();

 private:
  RecordFolders folders_;
  std::vector<MatchRecord> history_;
  std::shared_ptr<const Replay> lastReplay_;
  QThreadPool disk_;
};

}  // namespace korvane
