// One match as the game's driver plays it: by the engine's own rules, watched by a recorder, or
// played again from a recording.
#pragma once

#include "engine/match_loop.h"

namespace korvane {

class MatchPlay {
 public:
  virtual ~MatchPlay() = default;
  virtual void Start(MatchState& state) = 0;
  virtual PassResult Pass(MatchState& state) = 0;
  virtual void End(MatchState& state) = 0;
};

// The engine's StartMatch, PlayPass and EndMatch on the given services.
class EngineMatch final : public MatchPlay {
 public:
  explicit EngineMatch(MatchServices& services) : services_(services) {}
  void Start(MatchState& state) override { StartMatch(state, services_); }
  PassResult Pass(MatchState& state) override { return PlayPass(state, services_); }
  void End(MatchState& state) override { EndMatch(state, services_); }

 private:
  MatchServices& services_;
};

}  // namespace korvane
