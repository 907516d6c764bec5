// Records a match while it is played: the match driver calls the recorder's StartMatch, PlayPass
// and EndMatch instead of the engine's, and keeps the Replay when the match has ended:
//
//   MatchRecorder recorder(services, &generator);  // generator: the UniformRandom services draw
//   from recorder.StartMatch(state);
//   ... PassResult result = recorder.PlayPass(state);  (once per pass, paused ones included)
//   recorder.EndMatch(state);
//   records.Keep(std::make_shared<const Replay>(recorder.Recording()), system_clock::now());
#pragma once

#include <string>
#include <vector>

#include "engine/match_loop.h"
#include "frontend/replay/game_version.h"
#include "frontend/replay/replay.h"
#include "platform/random_generator.h"

namespace korvane {

class MatchRecorder {
 public:
  // `services` play the match. `generator` is the game's generator when services.random draws
  // from it: its seed and the draws it made (or its state) before the match's first draw, and the
  // count of draws something else took between two passes, stand for the draws. Without a
  // generator every draw of the match is listed.
  MatchRecorder(MatchServices& services, const UniformRandom* generator,
                std::string_view gameVersion = kGameVersion);

  // The engine's StartMatch, PlayPass and EndMatch, watched. Call them in the engine's order and
  // with nothing in between but the window's own event handling.
  void StartMatch(MatchState& state);
  PassResult PlayPass(MatchState& state);
  void EndMatch(MatchState& state);

  // The side this game plays in a versus match across the network; a versus match is recorded as
  // played on one machine unless told otherwise. Call it before StartMatch.
  void SetVersusSide(VersusSide side) { versusSide_ = side; }

  // The recording so far; whole once EndMatch has run.
  const Replay& Recording() const { return replay_; }

 private:
  // Passes the keys through and remembers which were held in this pass.
  class WatchedKeys final : public KeyboardState {
   public:
    explicit WatchedKeys(KeyboardState* keys) : keys_(keys) {}
    bool IsHeld(PlayKey key) const override;
    HeldKeys TakeHeld();

   private:
    KeyboardState* keys_;  // null: nothing is held
    mutable HeldKeys held_ = 0;
  };

  // Passes the draws through and, when there is no generator, lists them.
  class WatchedDraws final : public RandomSource {
   public:
    WatchedDraws(RandomSource& random, std::vector<double>* list) : random_(random), list_(list) {}
    double NextUniform() override;

   private:
    RandomSource& random_;
    std::vector<double>* list_;
  };

  // Passes the clock through and remembers its last reading: the end of the match's time.
  class WatchedClock final : public TickSource {
   public:
    explicit WatchedClock(TickSource& clock) : clock_(clock) {}
    uint32_t TickCount() const override;
    uint32_t LastReading() const { return last_; }

   private:
    TickSource& clock_;
    mutable uint32_t last_ = 0;
  };

  void NoteChanges(const MatchState& state, int64_t frame);
  void NoteForeignDraws(int64_t frame);
  void Change(int64_t frame, ChangeKind kind, int64_t value);

  const UniformRandom* generator_;
  Replay replay_;
  WatchedKeys keys_;
  WatchedKeys farKeys_;
  WatchedDraws draws_;
  WatchedClock clock_;
  MatchServices watched_;
  Options lastOptions_;
  uint64_t drawCountAfterPass_ = 0;
  VersusSide versusSide_ = VersusSide::Local;
  bool endRequested_ = false;
  bool quitRequested_ = false;
};

}  // namespace korvane
