// The end-of-match statistics: the scores, the winner and the time spent, hidden under a hatched
// cover until the first match has ended.
#pragma once

#include <QGroupBox>

#include "engine/match_view.h"

class QLabel;

namespace korvane {

class StatisticsPanel final : public QGroupBox {
 public:
  explicit StatisticsPanel(QWidget* parent);

  // Fills in the match's statistics, says whether it set a personal best, and takes the cover away
  // for good.
  void Show(const MatchStatistics& statistics, bool personalBest);
  // The caption over the far side's score: "Computer", or "Player 2" after a versus match.
  void NameFarSide(const QString& name);

 private:
  QLabel* playerScore_;
  QLabel* computerScore_;
  QLabel* computerCaption_;
  QLabel* winner_;
  QLabel* timeSpent_;
  QLabel* personalBest_;
  QWidget* cover_;
};

}  // namespace korvane
