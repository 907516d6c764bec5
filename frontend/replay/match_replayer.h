// Plays a recorded match again with the engine's own StartMatch, PlayPass and EndMatch, and finds
// the first frame where the replayed match differs from the recording.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/match_loop.h"
#include "frontend/replay/key_runs.h"
#include "frontend/replay/replay.h"
#include "platform/random_generator.h"

namespace korvane {

// Where a replayed match first went another way than the recorded one.
struct ReplayDifference {
  int64_t frame = 0;
  std::string what;
};

// How a replay ends a match whose recording says the window was closed: like Stop (the window,
// which must not quit because of a replay), or with quitRequested as the recorded match had it (the
// simulator, whose trace then shows the flags the recorded match saw).
enum class ClosedMatchEnd { ByStop, ByQuit };

class MatchReplayer {
 public:
  // The replay must outlive the replayer.
  explicit MatchReplayer(const Replay& replay, ClosedMatchEnd closed = ClosedMatchEnd::ByStop);

  // What the services of the replayed match take from the recording: build its MatchServices
  // from these (a wrapper that passes them through is fine) with the window's own sounds and view.
  KeyboardState& Keys() { return keys_; }
  RandomSource& Draws() { return draws_; }
  TickSource& Clock() { return clock_; }
  // The far person's keys of a versus match, or null: the computer plays the far paddle.
  KeyboardState* FarKeys() { return replay_.versus != VersusSide::None ? &farKeys_ : nullptr; }
  // All of the above with the given sounds and view.
  MatchServices Services(EffectPlayer& effects, MatchView& view);

  // The engine's StartMatch, PlayPass and EndMatch on the recorded match. StartMatch first sets
  // the rules and the options the match started with (the music volume stays as it is); PlayPass
  // first applies what changed before the frame it plays. A pass paused by the viewer plays no
  // frame and leaves the recording where it was. The match ends where the recorded one ended,
  // even when the replay went another way before.
  void StartMatch(MatchState& state, MatchServices& services);
  PassResult PlayPass(MatchState& state, MatchServices& services);
  void EndMatch(MatchState& state, MatchServices& services);

  // Where the recorded options go: by default straight into the match state; the game routes
  // them through its options model, whose listeners must hear of them. The route puts them in
  // the match state before it returns.
  void RouteOptions(std::function<void(const Options&)> route) { routeOptions_ = std::move(route); }

  HeldKeys KeysOfLastFrame() const { return keys_.held; }
  HeldKeys FarKeysOfLastFrame() const { return farKeys_.held; }
  // Nothing while the replayed match has followed the recording.
  const std::optional<ReplayDifference>& FirstDifference() const { return difference_; }

 private:
  class ReplayKeys final : public KeyboardState {
   public:
    bool IsHeld(PlayKey key) const override { return (held & KeyBit(key)) != 0; }
    HeldKeys held = 0;
  };

  // The recorded generator, moved on over the draws that went elsewhere; or the listed draws.
  class ReplayDraws final : public RandomSource {
   public:
    explicit ReplayDraws(const Replay& replay);
    double NextUniform() override;
    void Skip(uint64_t draws);
    bool RanOut() const { return ranOut_; }

   private:
    std::optional<UniformRandom> generator_;
    const std::vector<double>& listed_;
    size_t next_ = 0;
    bool ranOut_ = false;
  };

  // Reads 0 until the match ends, then the recorded time spent.
  class ReplayClock final : public TickSource {
   public:
    uint32_t TickCount() const override { return now; }
    uint32_t now = 0;
  };

  void PrepareFrame(MatchState& state, int64_t frame);
  void PutOptions(MatchState& state, const Options& options);
  void CheckPoint(int64_t frame, std::optional<bool> replayedPoint);
  void Differ(int64_t frame, std::string what);

  const Replay& replay_;
  ClosedMatchEnd closed_;
  std::function<void(const Options&)> routeOptions_;
  ReplayKeys keys_;
  ReplayKeys farKeys_;
  ReplayDraws draws_;
  ReplayClock clock_;
  KeyRunCursor keyCursor_;
  KeyRunCursor farKeyCursor_;
  size_t nextChange_ = 0;
  size_t nextPoint_ = 0;
  int64_t preparedFrame_ = 0;
  int64_t framesPlayed_ = 0;
  int64_t lastPassFrame_ = 0;  // the pass that ended the recorded match
  std::optional<ReplayDifference> difference_;
};

}  // namespace korvane
