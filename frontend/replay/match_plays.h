// A match as the window's driver plays it, recorded while the player plays it, or played again
// from a recording.
#pragma once

#include <memory>

#include "frontend/match_play.h"
#include "frontend/player_requests.h"
#include "frontend/replay/match_recorder.h"
#include "frontend/replay/match_replayer.h"

namespace korvane {

class RecordedMatch final : public MatchPlay {
 public:
  // `generator` is the game's generator behind services.random, or null (every draw is listed).
  // Each pass first puts the player's `requests` (when given) in the match state's flags.
  RecordedMatch(MatchServices& services, const UniformRandom* generator,
                const PlayerRequests* requests = nullptr)
      : recorder_(services, generator), requests_(requests) {}

  void Start(MatchState& state) override { recorder_.StartMatch(state); }
  PassResult Pass(MatchState& state) override {
    if (requests_) ApplyRequests(*requests_, state);
    return recorder_.PlayPass(state);
  }
  void End(MatchState& state) override { recorder_.EndMatch(state); }

  const Replay& Recording() const { return recorder_.Recording(); }

 private:
  MatchRecorder recorder_;
  const PlayerRequests* requests_;
};

// The recording's keys (both people's in a versus match), draws and clock; the window's sounds and
// view. The player's keys never reach it, but the viewer's Stop, Pause and Quit do. The recorded
// options go where `routeOptions` puts them.
class ReplayedMatch final : public MatchPlay {
 public:
  ReplayedMatch(std::shared_ptr<const Replay> replay, EffectPlayer& effects, MatchView& view,
                const PlayerRequests& requests,
                std::function<void(const Options&)> routeOptions = {})
      : replay_(std::move(replay)),
        replayer_(*replay_),
        services_(replayer_.Services(effects, view)),
        requests_(requests) {
    replayer_.RouteOptions(std::move(routeOptions));
  }

  void Start(MatchState& state) override { replayer_.StartMatch(state, services_); }
  PassResult Pass(MatchState& state) override {
    ApplyRequests(requests_, state);
    return replayer_.PlayPass(state, services_);
  }
  void End(MatchState& state) override { replayer_.EndMatch(state, services_); }

  const Replay& Recording() const { return *replay_; }

 private:
  std::shared_ptr<const Replay> replay_;
  MatchReplayer replayer_;
  MatchServices services_;
  const PlayerRequests& requests_;
};

}  // namespace korvane
