// One tour as it is played.
#include "frontend/tour/tour_run.h"

#include <algorithm>

#include "engine/opponents.h"

namespace korvane {

TourRun StartTour(int level) {
  // A level outside 1..kOpponentCount is pulled to the nearer end, so StartTour(0) starts at 1;
  // startLevel and level both begin there.
  const int start = std::clamp(level, 1, kOpponentCount);
  return {start, start, kTourLives, 0};
}

TourLevelRules CurrentRules(const TourRun& run) {
  return LevelRules(run.level, run.lives);
}

int LivesDuring(const TourRun& run, int16_t opponentScore) {
  // With the default numbers an opponent score of 40 is 4 points, 2 beyond the 2 allowed, so 3
  // lives become 1; the result never goes below 0.
  return std::max(0, run.lives - LivesLost(opponentScore));
}

TourOutcome FinishLevel(TourRun& run, MatchEndKind how, int16_t playerScore,
                        int16_t opponentScore) {
  run.score += LevelScore(run.level, playerScore);
  // Score and lives are taken before the outcome is chosen, so a stopped or closed level still
  // adds its score and costs its lives.
  run.lives = LivesDuring(run, opponentScore);
  if (how == MatchEndKind::Stopped || how == MatchEndKind::Closed) return TourOutcome::GaveUp;
  // Any end other than a win, a stop or a close counts as LivesOut, even with lives left.
  if (run.lives == 0 || how != MatchEndKind::Won) return TourOutcome::LivesOut;
  if (run.level == kOpponentCount) return TourOutcome::Complete;
  ++run.level;
  return TourOutcome::NextLevel;
}

}  // namespace korvane
