// Runs the title animation by the front end's clock: one frame per timer callback.
#pragma once

#include "engine/match_state.h"
#include "engine/services.h"
#include "frontend/one_shot_timer.h"
#include "frontend/title_ball.h"

namespace korvane {

// What the animation needs of the game around it.
class TitleView {
 public:
  virtual ~TitleView() = default;
  virtual void ClearTitle() = 0;                          // the bare banner
  virtual void DrawTitleBall(const TitleBall& ball) = 0;  // sprite sheet 32, mask then image
  virtual void PlayBounce() = 0;                          // "Ballhit1" when sounds are on
  virtual bool MatchRunning() const = 0;
  virtual bool QuitRequested() const = 0;  // Quit, the close box or the end of the session
  virtual void CloseWindow() = 0;          // a quit was requested: the game shuts down
};

// A match started from the panel runs while the animation is between two frames; the animation
// stays parked until the match has ended, then finishes that frame and leaves, as it was told to.
class TitleAnimator {
 public:
  TitleAnimator(const MatchState& state, TitleView& view, OneShotTimer& timer);

  // A tick of tmrTitle (after it has disabled itself): a random start, then the loop.
  void Begin(RandomSource& random);
  // cmdPlay_Click: the loop leaves after its current frame.
  void Stop() { titleRunning_ = false; }
  // The match has ended: a parked animation goes on.
  void Resume();
  void OnTimer();

  bool TitleRunning() const { return titleRunning_; }
  bool Active() const { return pending_ != Pending::None; }
  const TitleBall& Ball() const { return ball_; }

 private:
  enum class Pending { None, Frame, Finish };

  void PlayFrame();
  void Finish();

  const MatchState& state_;
  TitleView& view_;
  OneShotTimer& timer_;
  TitleBall ball_;
  Pending pending_ = Pending::None;
  bool titleRunning_ = false;
  bool parked_ = false;
};

}  // namespace korvane
