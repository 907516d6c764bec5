// What the tour tells the player. The texts are appended piece by piece (an optimising GCC 12 takes
// a sum of literals for overlapping copies).
#include "frontend/tour/tour_texts.h"

#include "engine/opponents.h"

namespace korvane {

namespace {

// An empty name when OpponentNumbered has no opponent for the level, so the title and the line
// then end just after their colon.
std::string NameOf(int level) {
  const OpponentStyle* opponent = OpponentNumbered(level);
  return opponent != nullptr ? std::string(opponent->name) : std::string();
}

// Gives "Level 3 of 10: Wren" when kOpponentCount is 10 and opponent 3 is named Wren.
std::string LevelTitle(int level) {
  std::string text = "Level ";
  text += std::to_string(level);
  text += " of ";
  text += std::to_string(kOpponentCount);
  text += ": ";
  text += NameOf(level);
  return text;
}

std::string Standing(int lives, int32_t score) {
  std::string text = "Lives ";
  text += std::to_string(lives);
  text += "   Tour score ";
  text += std::to_string(score);
  return text;
}

}  // namespace

TourCard CardOf(const TourRun& run, const std::string& result) {
  TourCard card;
  card.opponent = run.level;
  card.title = LevelTitle(run.level);
  // Without an opponent for the level the character stays empty, while the card's number still
  // picks the picture.
  if (const OpponentStyle* opponent = OpponentNumbered(run.level)) {
    card.character = std::string(opponent->character);
  }
  card.standing = Standing(run.lives, run.score);
  card.result = result;
  card.prompt = "Play! starts the level; Stop ends the tour.";
  return card;
}

std::string LevelResult(int level, int16_t playerScore, int16_t opponentScore) {
  std::string text = "Level ";
  text += std::to_string(level);
  text += " won ";
  text += std::to_string(playerScore);
  text += " to ";
  text += std::to_string(opponentScore);
  text += '.';
  return text;
}

// The lives come from the caller rather than from run.lives, which FinishLevel changes only at the
// level's end.
std::string TourLine(const TourRun& run, int livesNow) {
  std::string text = "Level ";
  text += std::to_string(run.level);
  text += ": ";
  text += NameOf(run.level);
  text += "   ";
  text += Standing(livesNow, run.score);
  return text;
}

std::vector<std::string> TourEndLines(TourOutcome outcome, const TourRun& run) {
  std::string how;
  switch (outcome) {
    case TourOutcome::Complete:
      how = "You beat all ten opponents: the tour is complete!";
      break;
    case TourOutcome::LivesOut:
      how = "The last life is lost: the tour ends at level ";
      how += std::to_string(run.level);
      how += ", against ";
      how += NameOf(run.level);
      how += '.';
      break;
    case TourOutcome::GaveUp:
    // FinishLevel moves the level on only for NextLevel, so after GaveUp run.level is still the
    // level that was being played.
    case TourOutcome::NextLevel:
      how = "The tour ends at level ";
      how += std::to_string(run.level);
      how += '.';
      break;
  }
  // The box always gets two lines: first how the tour ended, then its score.
  std::string score = "Tour score: ";
  score += std::to_string(run.score);
  return {how, score};
}

}  // namespace korvane
