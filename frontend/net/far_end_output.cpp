// The match seen and heard from the far end of the tunnel.
#include "frontend/net/far_end_output.h"

#include <charconv>

#include "engine/far_end_view.h"
#include "engine/sound_effects.h"

namespace korvane {

namespace {

// "Scores: P3, C5" becomes "Scores: P5, C3".
constexpr std::string_view kScoresLead = "Scores: P";
constexpr std::string_view kScoresMiddle = ", C";

// from_chars for int takes an optional minus sign but no plus and no blanks, so "P 3" is not a
// number and the line passes through as it is.
bool IsNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Any other winner text is kept as it is.
std::string TurnedWinner(const std::string& winner) {
  if (winner == "Player") return "Player 2";
  if (winner == "Player 2") return "Player";
  return winner;
}

}  // namespace

// Text that is not shaped exactly like the score line reaches the view unchanged.
std::string TurnedScoreLine(const std::string& line) {
  if (!line.starts_with(kScoresLead)) return line;
  const std::string_view scores = std::string_view(line).substr(kScoresLead.size());
  const size_t middle = scores.find(kScoresMiddle);
  if (middle == std::string_view::npos) return line;
  const std::string_view near = scores.substr(0, middle);
  const std::string_view far = scores.substr(middle + kScoresMiddle.size());
  // Both parts must be whole numbers filling their part of the text; otherwise nothing is swapped.
  if (!IsNumber(near) || !IsNumber(far)) return line;
  return std::string(kScoresLead) + std::string(far) + std::string(kScoresMiddle) +
         std::string(near);
}

MatchStatistics TurnedStatistics(const MatchStatistics& statistics) {
  MatchStatistics turned = statistics;
  // Only the two scores and the winner change; the other fields are copied from the host's
  // statistics.
  turned.playerScore = statistics.cpuScore;
  turned.cpuScore = statistics.playerScore;
  turned.winner = TurnedWinner(statistics.winner);
  return turned;
}

void FarEndView::ShowScoreLine(const std::string& text) {
  view_.ShowScoreLine(TurnedScoreLine(text));
}

void FarEndView::DrawFrame(const MatchState& state) {
  view_.DrawFrame(TurnedAround(state));
}

void FarEndView::FlashPoint(const DepthFrame& frame, bool playerWon) {
  // playerWon is inverted: a point the host won flashes red for the guest.
  view_.FlashPoint(TurnedAround(frame), !playerWon);
}

void FarEndView::ShowMatchEnd(const MatchStatistics& statistics) {
  view_.ShowMatchEnd(TurnedStatistics(statistics));
}

// Only the two point sounds swap; every other effect passes through by name.
void FarEndEffects::PlayEffect(std::string_view name) {
  if (name == sound::kPlayerPoint) {
    effects_.PlayEffect(sound::kComputerPoint);
  } else if (name == sound::kComputerPoint) {
    effects_.PlayEffect(sound::kPlayerPoint);
  } else {
    effects_.PlayEffect(name);
  }
}

}  // namespace korvane
