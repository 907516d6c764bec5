// One network match as a game runs it.
#include "frontend/net/net_session.h"

#include "engine/far_end_view.h"
#include "frontend/net/far_end_output.h"

namespace korvane {

std::unique_ptr<NetSession> NetSession::Host(const NetSessionServices& services, uint16_t port,
                                             const MatchSettings& settings, uint32_t matchId,
                                             uint32_t code) {
  // The constructor is private, so std::make_unique cannot reach it; new is used directly.
  return std::unique_ptr<NetSession>(new NetSession(
      services, NetMatchSetup::Host(services.gate, services.clock, port, settings, matchId, code)));
}

std::unique_ptr<NetSession> NetSession::Join(const NetSessionServices& services,
                                             std::string_view where, uint32_t nonce,
                                             uint32_t code) {
  return std::unique_ptr<NetSession>(new NetSession(
      services, NetMatchSetup::Join(services.gate, services.clock, where, nonce, code)));
}

NetSession::NetSession(const NetSessionServices& services, std::unique_ptr<NetMatchSetup> setup)
    : services_(services), setup_(std::move(setup)), port_(setup_->Port()) {}

// Members are destroyed in reverse order, so match_ goes first. That is before the link and the
// turned wrappers it refers to.
NetSession::~NetSession() = default;

NetMatchSetup::State NetSession::Poll() {
  // Once the match exists, setup_ is null and is never polled again.
  if (match_) return NetMatchSetup::State::Ready;
  const NetMatchSetup::State state = setup_->Poll();
  if (state == NetMatchSetup::State::Ready) StartMatch();
  return state;
}

std::vector<std::string> NetSession::TakeNotices() {
  // After the start, setup_ is gone and no notices remain.
  return setup_ ? setup_->TakeNotices() : std::vector<std::string>{};
}

// The guest plays the far paddle: its keys are turned into court terms, and the court, the flash,
// the point sounds, the score line and the statistics turned to its end.
void NetSession::StartMatch() {
  // The start is read before setup_ is destroyed. The link is moved out first so that it survives
  // the reset.
  start_ = setup_->MatchStart();
  link_ = setup_->TakeLink();
  setup_.reset();
  KeyboardState* keys = &services_.keys;
  MatchView* view = &services_.view;
  MatchEffects* effects = &services_.effects;
  // The host uses the player's own keys, view and effects directly. Only the guest goes through
  // the turned wrappers, which the session owns.
  if (start_.side == NetSide::Guest) {
    turnedKeys_ = std::make_unique<TurnedKeyboard>(services_.keys);
    turnedView_ = std::make_unique<FarEndView>(services_.view);
    turnedEffects_ = std::make_unique<FarEndEffects>(services_.effects);
    keys = turnedKeys_.get();
    view = turnedView_.get();
    effects = turnedEffects_.get();
  }
  match_ = std::make_unique<NetworkMatch>(
      start_,
      NetMatchServices{*link_, services_.clock, *keys, *effects, *view, services_.requests});
}

bool NetSession::AnswerLate() {
  // False when no match was ever started.
  return match_ && match_->AnswerLate();
}

}  // namespace korvane
