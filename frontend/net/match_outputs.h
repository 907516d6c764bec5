// What the two plays of a network match show and sound: the play the player sees, which runs ahead
// on guessed keys and is played again when a guess was wrong, and the play both games agree on,
// which the player hears the points of.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/match_state.h"
#include "engine/match_view.h"
#include "engine/services.h"

namespace korvane {

// Sound effects that can be cut short: one effect sounds at a time, and a network match stops it
// when the match both games agree on turned out not to make it.
class MatchEffects : public EffectPlayer {
 public:
  // Stops the effect that is sounding, if any.
  virtual void CutEffect() = 0;
};

// The keys of one side in one frame, as the engine reads them.
class FrameKeys final : public KeyboardState {
 public:
  bool IsHeld(PlayKey key) const override { return (held & KeyBit(key)) != 0; }
  HeldKeys held = 0;
};

// Whether an effect is a point's sound, which only the agreed play makes heard.
bool IsPointSound(std::string_view name);

// An effect heard in a frame of the play the player sees.
struct HeardEffect {
  int64_t frame = 0;
  std::string name;
  uint64_t serial = 0;  // in the order effects were started
};

// The view and effects of the play the player sees. Live, its frames are drawn, their loop lines
// shown and their effects heard at once, but for a point's flash, sound and score line, which
// wait for the agreed play. Held back (while frames are played again), nothing reaches the player;
// the last frame drawn is kept to be shown when the play again stops.
class LiveOutput final : public MatchView, public EffectPlayer {
 public:
  LiveOutput(MatchView& view, MatchEffects& effects) : view_(view), effects_(effects) {}

  // Before each frame: its number and whether it is played live or held back.
  void BeginFrame(int64_t frame, bool live);
  // Whether the frame just played scored a point.
  bool PointInFrame() const { return point_; }
  // The frame the last held-back pass drew.
  const MatchState& LastHeldBackFrame() const { return lastDrawn_; }

  // Starts an effect outside a frame (one heard late); it is the one sounding now.
  void PlayNow(std::string_view name);
  // Cuts the effect short if it is still the one sounding.
  void CutIfSounding(uint64_t serial);
  // Removes and returns the effects heard in frames up to `frame`.
  std::vector<HeardEffect> TakeHeardUpTo(int64_t frame);

  void ShowScoreLine(const std::string&) override {}
  void ShowLoopLine(const std::string& text) override;
  void DrawFrame(const MatchState& state) override;
  void FlashPoint(const DepthFrame&, bool) override { point_ = true; }
  void ShowMatchEnd(const MatchStatistics&) override {}
  void PlayEffect(std::string_view name) override;

 private:
  MatchView& view_;
  MatchEffects& effects_;
  int64_t frame_ = 0;
  bool live_ = true;
  bool point_ = false;
  MatchState lastDrawn_;
  std::deque<HeardEffect> heard_;
  uint64_t nextSerial_ = 1;
  uint64_t sounding_ = 0;  // the serial of the last effect started
};

// A point of the agreed play, with what the player sees and hears of it.
struct AgreedPoint {
  int64_t frame = 0;
  MatchState drawn;  // the frame the point was scored in, as it was drawn
  DepthFrame depthFrame;
  bool playerWon = false;
  std::optional<std::string> sound;
  std::string scoreLine;
};

// The view and effects of the agreed play: nothing is shown or heard, everything is kept for the
// session to compare and pass on.
class AgreedOutput final : public MatchView, public EffectPlayer {
 public:
  void BeginFrame(int64_t frame);
  // The frame's effects but a point's sound, in order.
  const std::vector<std::string>& FrameEffects() const { return effects_; }
  std::vector<AgreedPoint> TakePoints();
  const std::optional<MatchStatistics>& Statistics() const { return statistics_; }
  // The last loop line the agreed play showed ("" in a score game).
  const std::string& LoopLine() const { return loopLine_; }

  void ShowScoreLine(const std::string& text) override;
  void ShowLoopLine(const std::string& text) override { loopLine_ = text; }
  void DrawFrame(const MatchState& state) override;
  void FlashPoint(const DepthFrame& frame, bool playerWon) override;
  void ShowMatchEnd(const MatchStatistics& statistics) override { statistics_ = statistics; }
  void PlayEffect(std::string_view name) override;

 private:
  int64_t frame_ = 0;
  MatchState drawn_;
  std::vector<std::string> effects_;
  std::optional<std::string> pointSound_;
  std::vector<AgreedPoint> points_;
  std::optional<MatchStatistics> statistics_;
  std::string loopLine_;
};

}  // namespace korvane
