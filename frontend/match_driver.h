// Runs a match by the front end's clock: one pass per timer callback, the frame delay between.
#pragma once

#include <functional>

#include "engine/match_loop.h"
#include "frontend/match_play.h"
#include "frontend/one_shot_timer.h"

namespace korvane {

// What follows a pass, decided from what the pass did.
enum class AfterPass {
  NextPass,      // wait the frame delay, then play the next pass
  EndMatch,      // wait the frame delay, then run the match end (a paused pass waits 0 ms)
  WaitForEvent,  // paused: nothing changes until a menu command wakes the match
};

struct PassPlan {
  AfterPass next = AfterPass::NextPass;
  int delayMs = 0;

  friend bool operator==(const PassPlan&, const PassPlan&) = default;
};

PassPlan PlanAfterPass(const PassResult& result);

// Events (menus, keys, the close box) are handled only while the driver waits on its timer, that
// is between two passes.
class MatchDriver {
 public:
  MatchDriver(MatchState& state, OneShotTimer& timer);

  // Called after the end sequence has run and the match no longer counts as running.
  void SetOnEnded(std::function<void()> onEnded) { onEnded_ = std::move(onEnded); }

  // Match start; the first pass follows as soon as the events already queued are handled. The play
  // must last until the match has ended.
  void Begin(MatchPlay& play);
  // Frame delays divided by `factor` (1, 2 or 4: a replay watched faster).
  void SetPace(int factor) { pace_ = factor; }
  int Pace() const { return pace_; }
  // The timer's callback: the next pass or the match end.
  void OnTimer();
  // A menu command changed paused, gameOver or quitRequested: a match waiting in pause passes
  // again.
  void Wake();

  // From Begin until the end sequence has run.
  bool Running() const { return running_; }
  bool WaitingForEvent() const { return pending_ == Pending::WaitForEvent; }

 private:
  enum class Pending { None, Pass, End, WaitForEvent };

  void RunPass();
  void Finish();

  MatchState& state_;
  OneShotTimer& timer_;
  MatchPlay* play_ = nullptr;
  int pace_ = 1;
  std::function<void()> onEnded_;
  Pending pending_ = Pending::None;
  bool running_ = false;
};

}  // namespace korvane
