// The rules of a match, run one pass at a time: start, frame steps, points, limits, delay, end.
//
// Scores are 16-bit; a total that would pass 32767 stays at 32767.
#include "engine/match_loop.h"

#include <cmath>

#include "engine/ball.h"
#include "engine/computer.h"
#include "engine/court_geometry.h"
#include "engine/opponent_steps.h"
#include "engine/opponents.h"
#include "engine/player.h"
#include "engine/sound_effects.h"

namespace korvane {

namespace {

// The far keys of a versus match whose services bring none.
class NothingHeld final : public KeyboardState {
 public:
  // Every key reads as released, so ReadFarKeys still has a keyboard when a versus pass's services
  // bring no far keys.
  bool IsHeld(PlayKey) const override { return false; }
};
const NothingHeld kNothingHeld;

// The far paddle: the computer's step, a tour opponent's, or in a versus match the second
// person's.
void MoveFarPaddle(MatchState& state, MatchServices& services) {
  // Versus overrides any opponent number; outside versus, any nonzero opponent hands the paddle to
  // the tour steps, and only 0 leaves it to the computer.
  if (state.versus != 1 && state.opponent != 0) {
    MoveOpponent(state, services.random, services.effects);
    return;
  }
  if (state.versus != 1) {
    MoveComputer(state, services.random, services.effects);
    return;
  }
  if (services.farKeys) {
    ReadFarKeys(state, *services.farKeys);
  } else {
    ReadFarKeys(state, kNothingHeld);
  }
  MoveFarPlayer(state, services.effects);
}

// Both paddles move before the ball, so the ball's step meets this frame's paddle positions;
// drawing comes last and before PlayPass scores, so the drawn frame shows the rally's end.
void PlayFrameSteps(MatchState& state, MatchServices& services) {
  ReadKeys(state, services.keys);
  MovePlayer(state, services.effects);
  MoveFarPaddle(state, services);
  MoveBall(state, services.random, services.effects);
  services.view.DrawFrame(state);
}

// Scores a point won in this frame, flashes it, serves towards the loser and starts the next rally.
void ScorePoint(MatchState& state, MatchServices& services) {
  // The flash and score line run before ResetRally, so they use this frame's depth frame and the
  // new total; a player point sets vz to 1, serving towards the far end.
  const bool playerWon = state.player.scored == 1;
  Paddle& winner = playerWon ? state.player : state.cpu;
  winner.score = SaturatingAdd16(winner.score, state.pointValue);
  state.ball.vz = playerWon ? 1 : -1;
  PlaySoundEffect(state.options, services.effects,
                  playerWon ? sound::kPlayerPoint : sound::kComputerPoint);
  services.view.FlashPoint(state.depthFrame, playerWon);
  services.view.ShowScoreLine(ScoreLine(state));
  ResetRally(state);
}

// A limit of 0 means none; with 15, a far score of 15 reaches it even while the player leads.
bool FarLimitReached(const MatchState& state) {
  return state.farScoreLimit > 0 && state.cpu.score >= state.farScoreLimit;
}

// A loop game's scoreLimit of -1 fails the > 0 test, so only the far limit can end it early;
// EndMatch clears gameOver.
void TestScoreLimit(MatchState& state) {
  if (state.scoreLimit > 0 &&
      (state.player.score >= state.scoreLimit || state.cpu.score >= state.scoreLimit)) {
    state.gameOver = 1;
  }
  if (FarLimitReached(state)) state.gameOver = 1;
}

// A score game holds -1 and returns untouched. In a loop game 1 becomes 0, shows "Loops left: 0"
// and ends the match.
void CountLoopDown(MatchState& state, MatchView& view) {
  if (state.loopsLeft > 0) --state.loopsLeft;
  if (state.loopsLeft < 0) return;
  view.ShowLoopLine("Loops left: " + std::to_string(state.loopsLeft));
  if (state.loopsLeft == 0) state.gameOver = 1;
}

// quitRequested is never cleared, so once set every later pass, paused or not, reports the match
// over.
bool EndRequested(const MatchState& state) {
  return state.quitRequested == 1 || state.gameOver == 1;
}

// The far side's own limit, once reached, wins the match for it whatever the scores.
std::string Winner(const MatchState& state) {
  // Equal scores with no far limit reached give "-"; player 20 against cpu 12 with a far limit of
  // 12 still names the far side.
  if (state.cpu.score > state.player.score || FarLimitReached(state)) return FarSideName(state);
  if (state.cpu.score < state.player.score) return "Player";
  return "-";
}

}  // namespace

std::string ScoreLine(const MatchState& state) {
  return "Scores: P" + std::to_string(state.player.score) + ", C" +
         std::to_string(state.cpu.score);
}

std::string FarSideName(const MatchState& state) {
  // A tour opponent's name comes only outside versus; 0 or a number outside 1..10 gets no style
  // and falls to "Computer".
  if (state.versus == 1) return "Player 2";
  if (const OpponentStyle* opponent = OpponentNumbered(state.opponent)) {
    return std::string(opponent->name);
  }
  return "Computer";
}

std::string FormatTimeSpent(uint32_t startTick, uint32_t endTick) {
  // Unsigned subtraction keeps the span right across a counter wrap. For 125000 ms: 125000 / 60000
  // = 2 minutes, 125 - 120 = 5 seconds, "2min 5s".
  const uint32_t elapsed = endTick - startTick;
  const uint32_t minutes = elapsed / 60000;
  const uint32_t seconds = elapsed / 1000 - 60 * minutes;
  return std::to_string(minutes) + "min " + std::to_string(seconds) + "s";
}

void StartMatch(MatchState& state, MatchServices& services) {
  // Far keys alone decide versus, and a person's match drops the tour opponent and the far limit.
  state.versus = services.farKeys != nullptr ? 1 : 0;
  if (state.versus == 1) {
    state.opponent = 0;
    state.farScoreLimit = 0;
  }
  ResetRally(state);
  state.player.score = 0;
  state.cpu.score = 0;
  services.view.ShowScoreLine(ScoreLine(state));
  services.view.ShowLoopLine("");
  state.ball.vz = 1;
  // One draw picks the first serve: below 0.5 it floors to 0 and serves towards the player (vz
  // -1).
  if (std::floor(2 * services.random.NextUniform()) == 0.0) state.ball.vz = -1;
  state.startTick = static_cast<int32_t>(services.clock.TickCount());
}

PassResult PlayPass(MatchState& state, MatchServices& services) {
  PassResult result;
  // A paused pass waits 0 ms but still runs the end test, so a quit while paused ends the match;
  // speed 5 waits 20 ms.
  if (state.paused != 1) {
    PlayFrameSteps(state, services);
    if (state.player.scored == 1 || state.cpu.scored == 1) ScorePoint(state, services);
    TestScoreLimit(state);
    CountLoopDown(state, services.view);
    result.framePlayed = true;
    result.delayMs = FrameDelayMs(state.options.speed);
  }
  result.matchOver = EndRequested(state);
  return result;
}

void EndMatch(MatchState& state, MatchServices& services) {
  // The scores stay for Winner and the statistics; only the flags are reset for the next
  // StartMatch.
  state.gameOver = 0;
  state.paused = 0;
  MatchStatistics statistics;
  statistics.playerScore = "Score: " + std::to_string(state.player.score);
  statistics.cpuScore = "Score: " + std::to_string(state.cpu.score);
  statistics.winner = Winner(state);
  statistics.timeSpent =
      FormatTimeSpent(static_cast<uint32_t>(state.startTick), services.clock.TickCount());
  services.view.ShowMatchEnd(statistics);
}

}  // namespace korvane
