// The point flash on the page's clock: the page cannot wait inside a pass, so the four stages are
// drawn as the clock reaches them, stage 0 at once and one more at each stage's time.
#pragma once

#include "engine/match_state.h"
#include "engine/point_flash.h"
#include "frontend/page/page_court.h"

namespace korvane {

class PageFlash {
 public:
  static constexpr double kStageMs = kPointFlashStageMs;
  static constexpr double kDurationMs = kStageMs * kPointFlashStages;

  // Draws stage 0 now; `startMs` is the page's time the flash counts from.
  void Begin(PageCourt& court, const DepthFrame& frame, bool playerWon, double startMs) {
    frame_ = frame;
    playerWon_ = playerWon;
    startMs_ = startMs;
    nextStage_ = 0;
    DrawDue(court, startMs);
  }

  // Draws every stage whose time has come.
  void DrawDue(PageCourt& court, double nowMs) {
    while (nextStage_ < kPointFlashStages && startMs_ + nextStage_ * kStageMs <= nowMs) {
      court.DrawFlashStage(frame_, nextStage_, playerWon_);
      ++nextStage_;
    }
  }

  bool Active() const { return nextStage_ < kPointFlashStages; }

 private:
  DepthFrame frame_;
  bool playerWon_ = false;
  double startMs_ = 0;
  int nextStage_ = kPointFlashStages;
};

}  // namespace korvane
