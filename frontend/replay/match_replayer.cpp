// Plays a recorded match again and finds the first frame where it differs from the recording.
#include "frontend/replay/match_replayer.h"

namespace korvane {

namespace {

const char* Side(bool playerWon) {
  return playerWon ? "the player" : "the computer";
}

// Returns the frame of the first EndRequest change, or the frames played when nothing asked for
// the end. For example, a match stopped while paused after frame 500 has its request at 501 and
// ends on pass 501. A match won at frame 300 with no request ends on pass 300.
int64_t LastPassFrame(const Replay& replay) {
  for (const MatchChange& change : replay.changes) {
    if (change.kind == ChangeKind::EndRequest) return change.frame;
  }
  return replay.end.frames;
}

// A seed rebuilds the generator and moves it on over the `drawn` values. Otherwise the saved state
// is restored. Whenever this gives nothing, ReplayDraws serves the listed draws instead.
std::optional<UniformRandom> GeneratorOf(const Replay& replay) {
  if (const auto& seeded = replay.generatorSeed) {
    return UniformRandom::Seeded(seeded->seed, seeded->drawn);
  }
  return UniformRandom::Restored(replay.generatorState);
}

}  // namespace

MatchReplayer::ReplayDraws::ReplayDraws(const Replay& replay)
    : generator_(GeneratorOf(replay)), listed_(replay.draws) {}

// Once the listed draws are used up, it returns 0.0 so the engine can finish the pass, and sets
// ranOut_. PlayPass then reports the difference at that frame.
double MatchReplayer::ReplayDraws::NextUniform() {
  if (!generator_) {
    if (next_ < listed_.size()) return listed_[next_++];
    ranOut_ = true;
    return 0.0;
  }
  return generator_->NextUniform();
}

// Listed draws already hold only the match's own draws, so there is nothing to skip. The reader
// allows 'skip' changes only in a replay with a generator.
void MatchReplayer::ReplayDraws::Skip(uint64_t draws) {
  if (generator_) generator_->Skip(draws);
}

MatchReplayer::MatchReplayer(const Replay& replay, ClosedMatchEnd closed)
    : replay_(replay),
      closed_(closed),
      draws_(replay),
      keyCursor_(replay.keys),
      farKeyCursor_(replay.farKeys),
      lastPassFrame_(LastPassFrame(replay)) {}

// The far keys are null unless the recording is a versus match, so the engine lets the computer
// play the far paddle.
MatchServices MatchReplayer::Services(EffectPlayer& effects, MatchView& view) {
  return {keys_, draws_, effects, clock_, view, FarKeys()};
}

// The options are copied from the state and only the recorded fields are overwritten, so fields
// the replay does not carry keep their current values. They go through PutOptions so a routed
// options model hears of them. The clock reads 0 for the whole match.
void MatchReplayer::StartMatch(MatchState& state, MatchServices& services) {
  state.scoreLimit = replay_.scoreLimit;
  state.loopsLeft = replay_.loops;
  state.progressiveStep = replay_.progressiveStep;
  state.opponent = replay_.opponent;
  state.farScoreLimit = replay_.farScoreLimit;
  Options recorded = state.options;
  recorded.hardCpu = replay_.hardCpu;
  recorded.speed = replay_.speed;
  recorded.soundsOn = replay_.soundsOn;
  recorded.assistantsOn = replay_.assistantsOn;
  PutOptions(state, recorded);
  clock_.now = 0;
  korvane::StartMatch(state, services);
}

PassResult MatchReplayer::PlayPass(MatchState& state, MatchServices& services) {
  // This is the frame the pass would play. A paused pass plays none, so the next pass asks for the
  // same frame, and PrepareFrame does not apply it twice.
  const int64_t frame = framesPlayed_ + 1;
  PrepareFrame(state, frame);
  const int16_t playerBefore = state.player.score;
  const int16_t cpuBefore = state.cpu.score;
  PassResult result = korvane::PlayPass(state, services);
  if (result.framePlayed) {
    framesPlayed_ = frame;
    if (draws_.RanOut()) Differ(frame, "the replayed match needed more draws than were recorded");
    CheckPoint(frame, PointOfPass(playerBefore, cpuBefore, state));
  }
  // This is the pass that ended the recorded match. A paused last pass still counts although it
  // plays no frame. For example, with end.frames 500 and lastPassFrame_ 501, the paused pass for
  // frame 501 is the end pass.
  const bool recordedEndPass =
      frame == lastPassFrame_ && (result.framePlayed || lastPassFrame_ > replay_.end.frames);
  if (result.matchOver && frame < lastPassFrame_) {
    Differ(frame, "the replayed match ended after frame " + std::to_string(framesPlayed_) +
                      ", the recorded one after frame " + std::to_string(replay_.end.frames));
  } else if (!result.matchOver && recordedEndPass) {
    Differ(frame, "the recorded match ended after frame " + std::to_string(replay_.end.frames) +
                      ", the replayed one goes on");
    state.gameOver = 1;
    result.matchOver = true;
  }
  return result;
}

void MatchReplayer::EndMatch(MatchState& state, MatchServices& services) {
  // The clock reads the recorded time only now, so the statistics EndMatch builds show the time
  // the recorded match spent.
  clock_.now = replay_.end.elapsedMs;
  korvane::EndMatch(state, services);
  const MatchEnd& end = replay_.end;
  if (state.player.score != end.playerScore || state.cpu.score != end.cpuScore) {
    Differ(framesPlayed_, "the replayed match ended " + std::to_string(state.player.score) +
                              " to " + std::to_string(state.cpu.score) + ", the recorded one " +
                              std::to_string(end.playerScore) + " to " +
                              std::to_string(end.cpuScore));
  }
}

void MatchReplayer::PrepareFrame(MatchState& state, int64_t frame) {
  // Repeated calls for the same frame, as in paused passes, change nothing. Key cursors and
  // changes move on once per frame.
  if (preparedFrame_ == frame) return;
  preparedFrame_ = frame;
  keys_.held = keyCursor_.Next();
  farKeys_.held = farKeyCursor_.Next();
  Options options = state.options;
  // Every change up to and including this frame is applied in order, and nextChange_ stays past
  // them. Option changes are gathered in a copy and put once.
  for (; nextChange_ < replay_.changes.size(); ++nextChange_) {
    const MatchChange& change = replay_.changes[nextChange_];
    if (change.frame > frame) break;
    const auto flag = static_cast<uint8_t>(change.value != 0);
    switch (change.kind) {
      case ChangeKind::HardCpu:
        options.hardCpu = flag;
        break;
      case ChangeKind::Speed:
        options.speed = static_cast<int16_t>(change.value);
        break;
      case ChangeKind::SoundsOn:
        options.soundsOn = flag;
        break;
      case ChangeKind::AssistantsOn:
        options.assistantsOn = flag;
        break;
      case ChangeKind::SkipDraws:
        draws_.Skip(static_cast<uint64_t>(change.value));
        break;
      case ChangeKind::EndRequest:
        // A recorded window close ends by quitting only when the replayer was built with ByQuit.
        // Otherwise it ends like Stop, with gameOver.
        if (replay_.end.how == MatchEndKind::Closed && closed_ == ClosedMatchEnd::ByQuit) {
          state.quitRequested = 1;
        } else {
          state.gameOver = 1;
        }
        if (frame > replay_.end.frames) state.paused = 1;  // the recorded last pass was paused
        break;
    }
  }
  // Options are put only when a change altered them, so the route hears nothing when nothing
  // changed.
  if (options != state.options) PutOptions(state, options);
}

void MatchReplayer::PutOptions(MatchState& state, const Options& options) {
  if (routeOptions_) {
    routeOptions_(options);
  } else {
    state.options = options;
  }
}

// Recorded points are taken in order and paired only with the frame they name. Since every played
// frame is checked, each recorded point meets its frame. There are three mismatches: a point only
// in the replay, a point only in the recording, or a point to the other side.
void MatchReplayer::CheckPoint(int64_t frame, std::optional<bool> replayedPoint) {
  std::optional<bool> recordedPoint;
  if (nextPoint_ < replay_.points.size() && replay_.points[nextPoint_].frame == frame) {
    recordedPoint = replay_.points[nextPoint_++].playerWon;
  }
  if (replayedPoint == recordedPoint) return;
  if (!recordedPoint) {
    Differ(frame, std::string("the replayed match gave ") + Side(*replayedPoint) +
                      " a point the recorded one did not");
  } else if (!replayedPoint) {
    Differ(frame, std::string("the recorded match gave ") + Side(*recordedPoint) +
                      " a point the replayed one did not");
  } else {
    Differ(frame, std::string("the recorded match gave the point to ") + Side(*recordedPoint) +
                      ", the replayed one to " + Side(*replayedPoint));
  }
}

// Only the first difference is kept; later ones are ignored.
void MatchReplayer::Differ(int64_t frame, std::string what) {
  if (!difference_) difference_ = ReplayDifference{frame, std::move(what)};
}

}  // namespace korvane
