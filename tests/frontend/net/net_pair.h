// Two games playing a network match against each other through the memory network, by a clock the
// test moves: each game's passes run at the times their delays ask for, a point's flash holds its
// game for 300 ms, and the test scripts the players' keys (in court terms) frame by frame. A game
// whose match is over answers what the other still sends every 10 ms, as the game around it does.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/court_geometry.h"
#include "engine/match_loop.h"
#include "engine/match_view.h"
#include "frontend/net/network_match.h"
#include "tests/engine/service_fakes.h"
#include "tests/frontend/net/memory_network.h"

namespace korvane::testing {

// The keys of play held in a frame (the engine's, not the stand-in keyboard of the same name).
using Keys = ::korvane::HeldKeys;
// The keys a player holds for the frame about to be played, seeing the court as it is now.
using KeyScript = std::function<Keys(int64_t frame, const MatchState& seen)>;

// Every effect started or cut, in order: "Ballhit2", ..., "cut".
class LoggedEffects final : public MatchEffects {
 public:
  void PlayEffect(std::string_view name) override { log.emplace_back(name); }
  void CutEffect() override { log.emplace_back("cut"); }
  std::vector<std::string> log;
};

// What one game showed: each frame drawn (its number and the keys its own paddle took), each
// point's flash, the score lines and the statistics.
class NetView final : public MatchView {
 public:
  struct Drawn {
    int64_t frame;
    Keys ownKeys;
  };
  struct Flash {
    Box depthFrame;
    bool playerWon;
  };

  NetView(NetSide side, int16_t loops) : side_(side), loops_(loops) {}

  void ShowScoreLine(const std::string& text) override { scoreLines.push_back(text); }
  void ShowLoopLine(const std::string& text) override { loopLine = text; }
  void DrawFrame(const MatchState& state) override {
    const Paddle& own = side_ == NetSide::Host ? state.player : state.cpu;
    Keys keys = 0;
    const std::array<uint8_t, 8> flags{own.keyLeft,  own.keyRight,  own.keyUp,    own.keyDown,
                                       own.keyBoost, own.keyNarrow, own.keyWiden, own.keySmash};
    for (unsigned key = 0; key < 8; ++key) {
      if (flags[key]) keys |= static_cast<Keys>(1u << key);
    }
    // The loop count is taken down after the frame is drawn.
    drawn.push_back({loops_ - state.loopsLeft + 1, keys});
  }
  void FlashPoint(const DepthFrame& frame, bool playerWon) override {
    flashes.push_back({frame.AsBox(), playerWon});
  }
  void ShowMatchEnd(const MatchStatistics& statistics) override { ends.push_back(statistics); }

  std::vector<Drawn> drawn;
  std::vector<Flash> flashes;
  std::vector<std::string> scoreLines;
  std::string loopLine;  // the last shown
  std::vector<MatchStatistics> ends;

 private:
  NetSide side_;
  int16_t loops_;
};

class NetPair {
 public:
  static constexpr uint32_t kFlashMs = 300;
  static constexpr uint32_t kAnswerEveryMs = 10;

  struct Game {
    Game(MemoryNetwork& network, NetSide side, const std::string& address, const std::string& peer,
         const MatchSettings& settings, KeyScript keyScript)
        : link(network, address, peer), view(side, settings.loops), script(std::move(keyScript)) {
      state.options = kDefaultOptions;
      SetMeterBoxes(state);
    }

    MemoryLink link;
    Keys keyHeld = 0;
    class ScriptKeys final : public KeyboardState {
     public:
      explicit ScriptKeys(const Keys& held) : held_(held) {}
      bool IsHeld(PlayKey key) const override { return (held_ & KeyBit(key)) != 0; }

     private:
      const Keys& held_;
    } keys{keyHeld};
    LoggedEffects effects;
    NetView view;
    KeyScript script;
    MatchState state;
    PlayerRequests requests;  // the player's Stop, Pause and Quit
    std::unique_ptr<NetworkMatch> match;
    uint32_t nextPassAt = 0;
    bool started = false;
    bool over = false;
    uint32_t overAt = 0;
    bool frozen = false;  // the test holds the game: it runs no passes
    // Runs before each pass, as the window's event handling would (Stop, Pause, Quit).
    std::function<void(Game&)> beforePass;
    std::vector<Keys> held;  // the keys the player held in frame 1, 2, ...
  };

  NetPair(const MatchSettings& settings, KeyScript hostKeys, KeyScript guestKeys,
          MemoryNetwork::Path hostToGuest = {}, MemoryNetwork::Path guestToHost = {},
          uint32_t seed = 1)
      : network(clock, seed),
        host(network, NetSide::Host, "host", "guest", settings, std::move(hostKeys)),
        guest(network, NetSide::Guest, "guest", "host", settings, std::move(guestKeys)) {
    network.SetPath("host", "guest", hostToGuest);
    network.SetPath("guest", "host", guestToHost);
    NetMatchStart start;
    start.matchId = 77;
    start.settings = settings;
    start.side = NetSide::Host;
    host.match = Make(host, start);
    start.side = NetSide::Guest;
    guest.match = Make(guest, start);
    // The guest starts when the host's Welcome reaches it.
    guest.nextPassAt = hostToGuest.delayMs;
  }

  // Runs passes in the order of their times until both games have ended, or until `untilMs`.
  void Run(uint32_t untilMs = 600000) {
    while (!(host.over && guest.over)) {
      Game* next = nullptr;
      for (Game* game : {&host, &guest}) {
        if (game->frozen) continue;
        if (!next || game->nextPassAt < next->nextPassAt) next = game;
      }
      if (!next || next->nextPassAt > untilMs) {
        clock.now = std::max(clock.now, untilMs);
        return;
      }
      clock.now = std::max(clock.now, next->nextPassAt);
      if (next->over) {
        next->match->AnswerLate();
        next->nextPassAt = clock.now + kAnswerEveryMs;
      } else {
        RunPass(*next);
      }
    }
  }

  Game& Other(Game& game) { return &game == &host ? guest : host; }

  FakeClock clock;
  MemoryNetwork network;
  Game host;
  Game guest;

 private:
  std::unique_ptr<NetworkMatch> Make(Game& game, const NetMatchStart& start) {
    return std::make_unique<NetworkMatch>(
        start,
        NetMatchServices{game.link, clock, game.keys, game.effects, game.view, game.requests});
  }

  void RunPass(Game& game) {
    if (!game.started) {
      game.match->Start(game.state);
      game.started = true;
    }
    if (game.beforePass) game.beforePass(game);
    const int64_t frame = game.match->LocalFrames() + 1;
    game.keyHeld = game.script(frame, game.state);
    const size_t flashesBefore = game.view.flashes.size();
    const PassResult result = game.match->Pass(game.state);
    if (game.match->LocalFrames() == frame) game.held.push_back(game.keyHeld);
    const uint32_t flashing =
        static_cast<uint32_t>(game.view.flashes.size() - flashesBefore) * kFlashMs;
    // A pass that asks to come back at once must have played a frame: no busy waiting.
    if (result.delayMs == 0 && !result.matchOver && game.match->LocalFrames() < frame) {
      ADD_FAILURE() << "a pass without a frame asked to come back at once";
      game.over = true;
    }
    game.nextPassAt = clock.now + flashing + static_cast<uint32_t>(result.delayMs);
    if (result.matchOver) {
      game.match->End(game.state);
      game.over = true;
      game.overAt = clock.now;
      game.nextPassAt = clock.now + kAnswerEveryMs;
    }
  }
};

// Left, right and still in turns: the keys change every few frames, so guesses are often wrong.
inline KeyScript Sway(int period) {
  return [period](int64_t frame, const MatchState&) {
    const int64_t phase = frame / period % 3;
    return static_cast<Keys>(phase == 0   ? KeyBit(PlayKey::Left)
                             : phase == 1 ? KeyBit(PlayKey::Right)
                                          : 0);
  };
}

// Two games swaying in a loop game of `loops` frames, each way `delayMs` late and `loss` lost.
inline NetPair SwayingPair(int16_t loops, uint32_t delayMs = 50, double loss = 0.05) {
  return NetPair({-1, loops, 0, 5, 4242}, Sway(5), Sway(7), {delayMs, loss}, {delayMs, loss});
}

// Runs `act` on the game once, before the first pass at which it has taken `frame` frames of keys.
inline std::function<void(NetPair::Game&)> AtFrame(int64_t frame,
                                                   std::function<void(NetPair::Game&)> act) {
  return [frame, act, done = false](NetPair::Game& game) mutable {
    if (done || game.match->LocalFrames() < frame) return;
    done = true;
    act(game);
  };
}

}  // namespace korvane::testing
