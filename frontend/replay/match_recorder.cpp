// Records a match while it is played.
#include "frontend/replay/match_recorder.h"

#include "frontend/replay/key_runs.h"

namespace korvane {

namespace {

// The generator as its seed and the draws it made before, while moving on over them stays cheap;
// otherwise (or when its seed is unknown) its whole state.
void KeepGenerator(const UniformRandom& generator, Replay& replay) {
  const std::optional<uint64_t> seed = generator.Seed();
  if (seed && generator.DrawCount() <= kMostSeededDraws) {
    replay.generatorSeed = SeededGenerator{*seed, generator.DrawCount()};
  } else {
    replay.generatorState = generator.SavedState();
  }
}

}  // namespace

// A key is recorded only when the game asks about it and finds it held. The bits gather in held_
// until TakeHeld.
bool MatchRecorder::WatchedKeys::IsHeld(PlayKey key) const {
  const bool held = keys_ != nullptr && keys_->IsHeld(key);
  if (held) held_ = static_cast<HeldKeys>(held_ | KeyBit(key));
  return held;
}

// Hands over the frame's keys and clears them, so the next frame starts with none held.
HeldKeys MatchRecorder::WatchedKeys::TakeHeld() {
  const HeldKeys held = held_;
  held_ = 0;
  return held;
}

double MatchRecorder::WatchedDraws::NextUniform() {
  const double value = random_.NextUniform();
  // The list is given only when no generator is known, so each draw is then kept by value.
  if (list_) list_->push_back(value);
  return value;
}

uint32_t MatchRecorder::WatchedClock::TickCount() const {
  // The last reading is kept for EndMatch, which works out the match's length from it.
  last_ = clock_.TickCount();
  return last_;
}

MatchRecorder::MatchRecorder(MatchServices& services, const UniformRandom* generator,
                             std::string_view gameVersion)
    : generator_(generator),
      keys_(&services.keys),
      farKeys_(services.farKeys),
      draws_(services.random, generator ? nullptr : &replay_.draws),
      clock_(services.clock),
      watched_{keys_, draws_, services.effects, clock_, services.view} {
  // Far keys are watched only when the services provide them.
  if (services.farKeys) watched_.farKeys = &farKeys_;
  replay_.gameVersion = std::string(gameVersion);
}

void MatchRecorder::StartMatch(MatchState& state) {
  replay_.scoreLimit = state.scoreLimit;
  replay_.loops = state.loopsLeft;
  replay_.progressiveStep = state.progressiveStep;
  replay_.hardCpu = state.options.hardCpu;
  replay_.speed = state.options.speed;
  replay_.soundsOn = state.options.soundsOn;
  replay_.assistantsOn = state.options.assistantsOn;
  // The options and the generator are taken before korvane::StartMatch; versus, opponent and far
  // score limit are read after it, as it leaves them.
  if (generator_) KeepGenerator(*generator_, replay_);
  lastOptions_ = state.options;
  korvane::StartMatch(state, watched_);
  replay_.versus = state.versus == 1 ? versusSide_ : VersusSide::None;
  replay_.opponent = state.opponent;
  replay_.farScoreLimit = state.farScoreLimit;
  // Draws made from here to the first pass show up as foreign draws in NoteForeignDraws.
  if (generator_) drawCountAfterPass_ = generator_->DrawCount();
}

PassResult MatchRecorder::PlayPass(MatchState& state) {
  // Frames count only passes that played one, so this is the frame the pass may play. Options and
  // draws noted before it are tied to that frame.
  const int64_t frame = replay_.end.frames + 1;
  NoteChanges(state, frame);
  NoteForeignDraws(frame);
  const int16_t playerBefore = state.player.score;
  const int16_t cpuBefore = state.cpu.score;
  const PassResult result = korvane::PlayPass(state, watched_);
  if (result.framePlayed) {
    replay_.end.frames = frame;
    // When no frame is played the held bits are not taken, so they join the next played frame's
    // keys.
    AppendFrameKeys(replay_.keys, keys_.TakeHeld());
    if (state.versus == 1) AppendFrameKeys(replay_.farKeys, farKeys_.TakeHeld());
    if (const auto playerWon = PointOfPass(playerBefore, cpuBefore, state)) {
      replay_.points.push_back({frame, *playerWon});
    }
  }
  if (generator_) drawCountAfterPass_ = generator_->DrawCount();
  return result;
}

void MatchRecorder::EndMatch(MatchState& state) {
  korvane::EndMatch(state, watched_);
  MatchEnd& end = replay_.end;
  end.playerScore = state.player.score;
  end.cpuScore = state.cpu.score;
  // Unsigned subtraction stays right across the tick counter wrapping: started at 0xFFFFFF00 and
  // last read at 0x100, it gives 512 ms.
  end.elapsedMs = clock_.LastReading() - static_cast<uint32_t>(state.startTick);
  // A stop or quit is checked first, so a match given up while ahead is still Stopped or Closed,
  // not Won.
  if (endRequested_) {
    end.how = quitRequested_ ? MatchEndKind::Closed : MatchEndKind::Stopped;
  } else if (state.farScoreLimit > 0 && end.cpuScore >= state.farScoreLimit) {
    end.how = MatchEndKind::Lost;  // the far side's own limit, whatever the scores
  } else if (end.playerScore > end.cpuScore) {
    end.how = MatchEndKind::Won;
  } else if (end.cpuScore > end.playerScore) {
    end.how = MatchEndKind::Lost;
  } else {
    end.how = MatchEndKind::Tied;
  }
}

void MatchRecorder::NoteChanges(const MatchState& state, int64_t frame) {
  const Options& now = state.options;
  if (now.hardCpu != lastOptions_.hardCpu) Change(frame, ChangeKind::HardCpu, now.hardCpu);
  if (now.speed != lastOptions_.speed) Change(frame, ChangeKind::Speed, now.speed);
  if (now.soundsOn != lastOptions_.soundsOn) Change(frame, ChangeKind::SoundsOn, now.soundsOn);
  if (now.assistantsOn != lastOptions_.assistantsOn) {
    Change(frame, ChangeKind::AssistantsOn, now.assistantsOn);
  }
  lastOptions_ = now;
  // gameOver is set between passes only by Stop; quitRequested only by closing or quitting.
  if (!endRequested_ && (state.gameOver == 1 || state.quitRequested == 1)) {
    endRequested_ = true;
    quitRequested_ = state.quitRequested == 1;
    Change(frame, ChangeKind::EndRequest, 0);
  }
}

void MatchRecorder::NoteForeignDraws(int64_t frame) {
  if (!generator_) return;
  // These draws were made between passes, outside any frame. With 40 after the last pass and 43
  // now, a SkipDraws change of 3 is noted at this frame.
  const uint64_t foreign = generator_->DrawCount() - drawCountAfterPass_;
  if (foreign > 0) Change(frame, ChangeKind::SkipDraws, static_cast<int64_t>(foreign));
}

void MatchRecorder::Change(int64_t frame, ChangeKind kind, int64_t value) {
  replay_.changes.push_back({frame, kind, value});
}

}  // namespace korvane
