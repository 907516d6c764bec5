// Keeps every match the player plays, on a thread of its own.
#include "frontend/window/match_keeper.h"

#include <QtGlobal>
#include <chrono>

#include "frontend/records/personal_bests.h"
#include "frontend/records/record_store.h"
#include "frontend/replay/replay_text.h"

namespace korvane {

MatchKeeper::MatchKeeper(RecordFolders folders, QObject* parent)
    : QObject(parent), folders_(std::move(folders)) {
  // A single thread runs each save alone and in the order Keep was called.
  disk_.setMaxThreadCount(1);
  korvane::History history = LoadHistory(folders_.history);
  // Warnings from reading the history are only logged, and the matches that were read are still
  // used.
  for (const std::string& warning : history.warnings) qWarning("%s", warning.c_str());
  history_ = std::move(history.matches);
}

MatchKeeper::~MatchKeeper() {
  Wait();
}

bool MatchKeeper::Keep(std::shared_ptr<const Replay> replay) {
  // From here on, FindLastMatch returns this replay without reading any file.
  lastReplay_ = replay;
  const auto endedAt = std::chrono::system_clock::now();
  // Counted at once, so that the next match is measured against this one even before it is saved.
  MatchRecord record = RecordOfMatch(*replay);
  record.personalBest = SetsPersonalBest(record, history_);
  history_.push_back(record);
  // A provisional line is pushed now and replaced when the save finishes; the position stays right
  // because history_ only ever grows here.
  const std::size_t index = history_.size() - 1;
  disk_.start([this, replay, endedAt, index] {
    KeptMatch kept = KeepMatch(folders_, *replay, endedAt);
    for (const std::string& warning : kept.warnings) qWarning("%s", warning.c_str());
    // The queued call runs the update on this object's thread, so history_ is changed only there,
    // not on the disk thread.
    QMetaObject::invokeMethod(
        this,
        [this, index, kept = std::move(kept)] {
          if (index < history_.size()) history_[index] = kept.record;
          emit historyChanged();
          if (kept.notices.empty()) return;
          QStringList notices;
          for (const std::string& notice : kept.notices) notices << QString::fromStdString(notice);
          emit noticed(notices);
        },
        Qt::QueuedConnection);
  });
  // Emitted for the provisional line at once; the queued update emits again once the save is done.
  emit historyChanged();
  return record.personalBest;
}

void MatchKeeper::Wait() {
  disk_.waitForDone();
}

std::filesystem::path MatchKeeper::ReplayFile(const MatchRecord& record) const {
  if (record.replay.empty()) return {};
  return folders_.replays / record.replay;
}

MatchKeeper::LastMatch MatchKeeper::FindLastMatch() const {
  if (lastReplay_) return {lastReplay_, {}};
  // Newest first; lines without a replay are skipped, and the first one that has a replay decides:
  // if its file cannot be read, that error is returned and older replays are not tried.
  for (auto match = history_.rbegin(); match != history_.rend(); ++match) {
    if (match->replay.empty()) continue;
    ReplayReadResult read = ReadReplayFile(ReplayFile(*match));
    if (!read.replay) return {nullptr, QString::fromStdString(read.error)};
    return {std::make_shared<const Replay>(std::move(*read.replay)), {}};
  }
  return {nullptr, QStringLiteral("No match has been played yet.")};
}

}  // namespace korvane
