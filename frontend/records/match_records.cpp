// Every match the player plays, kept, with the personal bests.
#include "frontend/records/match_records.h"

#include "frontend/records/personal_bests.h"
#include "frontend/records/record_store.h"
#include "frontend/records/record_texts.h"
#include "frontend/records/tour_bests.h"
#include "frontend/replay/replay_text.h"

namespace korvane {

// `files` and `background` are held by reference and used by the background work, so both must
// outlive this object.
MatchRecords::MatchRecords(FileStore& files, RecordFolders folders, BackgroundWork& background,
                           std::size_t replaysKept)
    : files_(files),
      folders_(std::move(folders)),
      background_(background),
      replaysKept_(replaysKept) {}

// Replaces the in-memory history wholesale. Warnings reach the log only if a listener is already
// set, so SetListener should come first.
void MatchRecords::Load() {
  korvane::History history = LoadHistory(files_, folders_.history);
  if (listener_.warned) {
    for (const std::string& warning : history.warnings) listener_.warned(warning);
  }
  history_ = std::move(history.matches);
}

bool MatchRecords::Keep(std::shared_ptr<const Replay> replay,
                        std::chrono::system_clock::time_point endedAt, const std::string& ending,
                        std::optional<TourMark> tour) {
  // Held so that FindLastMatch returns this match at once, without reading the disk.
  lastReplay_ = replay;
  // Counted at once, so that the next match is measured against this one even before it is
  // saved, or when its line could not be saved at all.
  MatchRecord record = RecordOfMatch(*replay);
  record.date = IsoDate(endedAt);
  record.ending = ending;
  record.tour = tour;
  // The best is judged against the history before this record is added, so the match is never
  // compared with itself.
  record.personalBest = tour ? SetsTourBest(record, history_) : SetsPersonalBest(record, history_);
  history_.push_back(record);
  // The record's place, kept so that Saved can overwrite it with the saved record, which carries
  // the replay's file name.
  const std::size_t index = history_.size() - 1;
  auto kept = std::make_shared<KeptMatch>();
  // The work gets its own copies of the record and of the spared replay names taken now. It
  // captures `this`, so the object must stay alive until Finish has returned.
  background_.Run(
      [this, kept, replay, record, endedAt, bests = BestReplays(history_)]() mutable {
        *kept = KeepMatch(files_, folders_, *replay, std::move(record), endedAt, std::move(bests),
                          replaysKept_);
      },
      [this, kept, index] { Saved(index, *kept); });
  if (listener_.changed) listener_.changed();
  return record.personalBest;
}

void MatchRecords::Saved(std::size_t index, const KeptMatch& kept) {
  // The bounds check skips the update when the history has meanwhile been replaced, for example by
  // Load, with fewer entries.
  if (index < history_.size()) history_[index] = kept.record;
  if (listener_.warned) {
    for (const std::string& warning : kept.warnings) listener_.warned(warning);
  }
  if (listener_.changed) listener_.changed();
  if (!kept.notices.empty() && listener_.noticed) listener_.noticed(kept.notices);
}

void MatchRecords::Finish() {
  background_.Finish();
}

std::filesystem::path MatchRecords::ReplayFile(const MatchRecord& record) const {
  if (record.replay.empty()) return {};
  return folders_.replays / record.replay;
}

// Walks the history newest first and skips records that kept no replay. The first record with a
// replay decides: if its file cannot be read, that error is returned and older replays are not
// tried.
MatchRecords::LastMatch MatchRecords::FindLastMatch() const {
  if (lastReplay_) return {lastReplay_, {}};
  for (auto match = history_.rbegin(); match != history_.rend(); ++match) {
    if (match->replay.empty()) continue;
    ReplayReadResult read = ReadReplayFile(files_, ReplayFile(*match));
    if (!read.replay) return {nullptr, read.error};
    return {std::make_shared<const Replay>(std::move(*read.replay)), {}};
  }
  return {nullptr, std::string(kNoMatchPlayedYet)};
}

}  // namespace korvane
