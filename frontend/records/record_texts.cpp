// How the records name a match. The texts are appended piece by piece: added up from a literal, an
// optimising GCC 12 takes them for overlapping copies (-Wrestrict).
#include "frontend/records/record_texts.h"

#include "engine/opponents.h"

namespace korvane {

std::string MatchKindText(const MatchRecord& record) {
  const OpponentStyle* opponent = OpponentNumbered(record.opponent);
  if (opponent != nullptr && record.tour) {
    std::string level = "Tour level ";
    level += std::to_string(record.tour->level);
    level += ": ";
    level += opponent->name;
    return level;
  }
  std::string text;
  if (record.loops > 0) {
    text = "Loop game of ";
    text += std::to_string(record.loops);
    text += " loops";
  } else {
    text = "Score game to ";
    text += std::to_string(record.scoreLimit);
  }
  // In a match of two people, or against a tour opponent, the hard computer option plays no part.
  if (record.versus != VersusSide::None) {
    text += ", against Player 2";
  } else if (opponent != nullptr) {
    text += ", against ";
    text += opponent->name;
  } else if (record.hardCpu == 1) {
    text += ", hard computer";
  }
  if (record.progressive > 0) {
    text += ", progressive ";
    text += std::to_string(record.progressive);
  }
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
  std::string text = "P";
  text += std::to_string(record.playerScore);
  text += " C";
  text += std::to_string(record.computerScore);
  return text;
}

std::string RecentScoreText(const MatchRecord& record) {
  std::string text = ScoreText(record);
  if (record.personalBest) text += "  (best)";
  return text;
}

std::string DurationText(int64_t seconds) {
  std::string text = std::to_string(seconds / 60);
  text += "min ";
  text += std::to_string(seconds % 60);
  text += 's';
  return text;
}

}  // namespace korvane

namespace korvane {

std::string BestTourText(const MatchRecord& level) {
  std::string text = "Best tour, to level ";
  text += std::to_string(level.tour ? level.tour->level : 0);
  if (const OpponentStyle* opponent = OpponentNumbered(level.opponent)) {
    text += ": ";
    text += opponent->name;
  }
  return text;
}

std::string TourScoreText(const MatchRecord& level) {
  std::string text = "Tour score ";
  text += std::to_string(level.tour ? level.tour->score : 0);
  return text;
}

}  // namespace korvane
