// The records window: the recent matches and the personal best of each kind of match, with the
// date of each and a button to watch its replay.
#pragma once

#include <QDialog>
#include <filesystem>

#include "frontend/window/match_keeper.h"

class QPushButton;
class QTableWidget;

namespace korvane {

class RecordsWindow final : public QDialog {
  Q_OBJECT

 public:
  RecordsWindow(const MatchKeeper& keeper, QWidget* parent);

  // Fills the tables again from the keeper's history; done by itself when the history changes
  // while the window is shown.
  void Refresh();

 signals:
  void watchRequested(const std::filesystem::path& replayFile);

 private:
  void FillRecent();
  void FillBests();
  void WatchSelected();
  void FollowSelection(QTableWidget* table);

  const MatchKeeper& keeper_;
  QTableWidget* recent_;
  QTableWidget* bests_;
  QPushButton* watch_;
  QTableWidget* chosen_ = nullptr;
};

// How the records window names a match's kind: "Score game to 150, hard computer, progressive 2".
QString MatchKindText(const MatchRecord& record);
// How it ended, in a word: "Won", "Lost", "Level", "Stopped", "Closed".
QString EndingText(MatchEndKind how);

}  // namespace korvane
