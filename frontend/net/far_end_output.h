// The match as the guest of a network match sees and hears it: from the far end of the tunnel. Its
// own paddle is near and large, drawn by the engine's own court drawing on the state turned
// around; its points flash green and sound as the player's; its score comes first, and the host is
// "Player 2".
#pragma once

#include <string>

#include "engine/match_view.h"
#include "frontend/net/match_outputs.h"

namespace korvane {

// "Scores: P<near>, C<far>" with the two scores swapped; any other text as it is.
std::string TurnedScoreLine(const std::string& line);

// The statistics with the two scores swapped and "Player" and "Player 2" the other way round.
MatchStatistics TurnedStatistics(const MatchStatistics& statistics);

class FarEndView final : public MatchView {
 public:
  explicit FarEndView(MatchView& view) : view_(view) {}

  void ShowScoreLine(const std::string& text) override;
  void ShowLoopLine(const std::string& text) override { view_.ShowLoopLine(text); }
  void DrawFrame(const MatchState& state) override;
  void FlashPoint(const DepthFrame& frame, bool playerWon) override;
  void ShowMatchEnd(const MatchStatistics& statistics) override;

 private:
  MatchView& view_;
};

// The point sounds the other way round: the far side's point is the guest's own.
class FarEndEffects final : public MatchEffects {
 public:
  explicit FarEndEffects(MatchEffects& effects) : effects_(effects) {}

  void PlayEffect(std::string_view name) override;
  void CutEffect() override { effects_.CutEffect(); }

 private:
  MatchEffects& effects_;
};

}  // namespace korvane
