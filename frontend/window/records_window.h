// The records window: the recent matches, the personal best of each kind of match and the tour's
// bests (the best tour, each opponent's best level), with the date of each and a button to watch
// its replay, which stays shut while a match runs.
#pragma once

#include <QDialog>
#include <filesystem>

#include "frontend/records/match_records.h"

class QPushButton;
class QTableWidget;

namespace korvane {

class RecordsWindow final : public QDialog {
  Q_OBJECT

 public:
  RecordsWindow(const MatchRecords& records, QWidget* parent);

  // Fills the tables again from the history; to be done whenever it changes while the window is
  // shown.
  void Refresh();
  // Whether a replay can be watched now (not while a match runs): the Watch button follows.
  void AllowWatching(bool allowed);

 signals:
  void watchRequested(const std::filesystem::path& replayFile);

 private:
  void FillRecent();
  void FillBests();
  void WatchSelected();
  void FollowSelection(QTableWidget* table);
  QString SelectedReplay() const;

  const MatchRecords& records_;
  QTableWidget* recent_;
  QTableWidget* bests_;
  QPushButton* watch_;
  QTableWidget* chosen_ = nullptr;
  bool watchingAllowed_ = true;
};

}  // namespace korvane
