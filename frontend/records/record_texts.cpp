// How the records name a match.
#include "frontend/records/record_texts.h"

namespace korvane {

std::string MatchKindText(const MatchRecord& record) {
  std::string text = record.loops > 0 ? "Loop game of " + std::to_string(record.loops) + " loops"
                                      : "Score game to " + std::to_string(record.scoreLimit);
  if (record.hardCpu == 1) text += ", hard computer";
  if (record.progressive > 0) text += ", progressive " + std::to_string(record.progressive);
  return text;
}

std::string EndingText(MatchEndKind how) {
  switch (how) {
    case MatchEndKind::Won:
      return "Won";
    case MatchEndKind::Lost:
      return "Lost";
    case MatchEndKind::Tied:
      return "Level";
    case MatchEndKind::Stopped:
      return "Stopped";
    case MatchEndKind::Closed:
      return "Closed";
  }
  return {};
}

std::string ScoreText(const MatchRecord& record) {
  return "P" + std::to_string(record.playerScore) + " C" + std::to_string(record.computerScore);
}

std::string RecentScoreText(const MatchRecord& record) {
  std::string text = ScoreText(record);
  if (record.personalBest) text += "  (best)";
  return text;
}

std::string DurationText(int64_t seconds) {
  return std::to_string(seconds / 60) + "min " + std::to_string(seconds % 60) + "s";
}

}  // namespace korvane
