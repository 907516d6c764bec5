// One game of a network match without a window.
#include "tools/netpeer/headless_peer.h"

#include <algorithm>

#include "engine/court_geometry.h"
#include "engine/far_end_view.h"
#include "tools/sim/ball_follower.h"

namespace korvane {

namespace {

// The wait Step asks for while the handshake is still in progress.
constexpr int kHandshakePollMs = 10;

// Packs the paddle's eight shown key flags, in this order, into bits 0 to 7, so that Drawn can
// compare them with the keys that were chosen.
HeldKeys OwnKeysShown(const Paddle& own) {
  HeldKeys keys = 0;
  const uint8_t flags[] = {own.keyLeft,  own.keyRight,  own.keyUp,    own.keyDown,
                           own.keyBoost, own.keyNarrow, own.keyWiden, own.keySmash};
  for (unsigned key = 0; key < 8; ++key) {
    if (flags[key]) keys |= static_cast<HeldKeys>(1u << key);
  }
  return keys;
}

// Match sounds are dropped.
class SilentEffects final : public MatchEffects {
 public:
  void PlayEffect(std::string_view) override {}
  void CutEffect() override {}
};

}  // namespace

// The player's keys in its own terms, chosen before each pass.
class HeadlessPeer::Keys final : public KeyboardState {
 public:
  // Reads the keys ChooseKeys stored just before the pass.
  bool IsHeld(PlayKey key) const override { return (held & KeyBit(key)) != 0; }
  HeldKeys held = 0;
};

// What the match shows, in this player's terms; every frame drawn goes to the key measurement.
class HeadlessPeer::View final : public MatchView {
 public:
  explicit View(HeadlessPeer& peer) : peer_(peer) {}
  void ShowScoreLine(const std::string&) override {}
  void ShowLoopLine(const std::string&) override {}
  void DrawFrame(const MatchState& state) override { peer_.Drawn(state); }
  void FlashPoint(const DepthFrame&, bool) override {}
  // Keeps the statistics for Statistics(); the other screen updates are ignored.
  void ShowMatchEnd(const MatchStatistics& statistics) override { peer_.statistics_ = statistics; }

 private:
  HeadlessPeer& peer_;
};

HeadlessPeer::HeadlessPeer(NetSide side, NetworkGate& gate, TickSource& clock, PeerPlan plan)
    : side_(side),
      clock_(clock),
      plan_(std::move(plan)),
      keys_(std::make_unique<Keys>()),
      view_(std::make_unique<View>(*this)),
      effects_(std::make_unique<SilentEffects>()) {
  state_.options = kDefaultOptions;
  SetMeterBoxes(state_);
  // The services refer to keys_, effects_, view_ and requests_; session_ is declared after them,
  // so it is destroyed before them.
  const NetSessionServices services{gate, clock, *keys_, *effects_, *view_, requests_};
  session_ = side == NetSide::Host
                 ? NetSession::Host(services, plan_.port, plan_.settings, plan_.matchId, plan_.code)
                 : NetSession::Join(services, plan_.hostName, plan_.nonce, plan_.code);
}

HeadlessPeer::~HeadlessPeer() = default;

std::optional<int> HeadlessPeer::Step() {
  if (over_) return std::nullopt;
  if (!match_) {
    // Until the match starts only the session is polled; its notices are moved out on each poll so
    // that none is collected twice.
    const NetMatchSetup::State state = session_->Poll();
    for (std::string& notice : session_->TakeNotices()) notices_.push_back(std::move(notice));
    switch (state) {
      case NetMatchSetup::State::Waiting:
        return kHandshakePollMs;
      case NetMatchSetup::State::Failed:
        failure_ = session_->Failure();
        over_ = true;
        return std::nullopt;
      // Ready starts the match and falls through, so its first pass runs in this same step.
      case NetMatchSetup::State::Ready:
        StartMatch();
        break;
    }
  }
  // Keys are chosen before the pass so that Keys::IsHeld sees them. shownInPass_ is cleared first
  // because Drawn may set it during the pass, and Taken reads it afterwards.
  ChooseKeys();
  shownInPass_ = false;
  const PassResult result = match_->Pass(state_);
  Taken();
  if (!result.matchOver) return result.delayMs;
  match_->End(state_);
  over_ = true;
  return std::nullopt;
}

void HeadlessPeer::StartMatch() {
  match_ = session_->Match();
  if (plan_.stopwatch) match_->MeasureWith(plan_.stopwatch);
  if (plan_.fixedLead) match_->SetLeadFollowsRoundTrip(false);
  match_->Start(state_);
}

void HeadlessPeer::ChooseKeys() {
  // The number the next frame taken will have. With pauseAfter 100, the pause is requested while
  // choosing frame 101, once 100 frames have been taken.
  const int64_t frame = match_->LocalFrames() + 1;
  if (plan_.pauseAfter && frame > *plan_.pauseAfter) requests_.pause = true;
  if (plan_.stopAfter && frame > *plan_.stopAfter) requests_.stop = true;
  if (plan_.quitAfter && frame > *plan_.quitAfter) requests_.quit = true;
  HeldKeys own = 0;
  if (!plan_.script.empty()) {
    // The script is indexed from frame 1; past its end nothing is held.
    own = frame <= static_cast<int64_t>(plan_.script.size()) ? plan_.script[frame - 1] : 0;
  } else if ((frame + (side_ == NetSide::Host ? 0 : 250)) % 500 >= 350) {
    own = KeyBit(PlayKey::Left) | KeyBit(PlayKey::Up);
  } else if (frame % plan_.followEvery != 0) {
    // Between decisions the last keys taken are held again.
    own = lastTaken_;
  } else {
    // The follower looks at the court from its own end.
    seen_ = side_ == NetSide::Host ? state_ : TurnedAround(state_);
    sim::BallFollower follower(seen_, 1);
    follower.Look();
    // The follower's held keys become bits by their PlayKey number, 0 to 7.
    for (unsigned key = 0; key < 8; ++key) {
      if (follower.IsHeld(static_cast<PlayKey>(key))) own |= static_cast<HeldKeys>(1u << key);
    }
  }
  keys_->held = own;
  // Remembered so that Taken and Drawn can tell whether this frame was taken and shown.
  chosen_ = {frame, own};
}

void HeadlessPeer::Taken() {
  // A pass may take no frame; then LocalFrames differs from the chosen frame and nothing is
  // counted.
  if (match_->LocalFrames() != chosen_.frame) return;
  const bool changed = chosen_.keys != lastTaken_;
  lastTaken_ = chosen_.keys;
  if (!changed) return;
  ++keyChanges_;
  // The older change gets its lag measured up to the frame of the newer change.
  if (pending_) Lagged(*pending_, chosen_.frame);  // superseded before it showed
  // A change already drawn in its own pass stays unpending, which counts as 0 frames and adds
  // nothing to the sums.
  pending_ = shownInPass_ ? std::nullopt : std::optional<KeyChange>(chosen_);
}

void HeadlessPeer::Drawn(const MatchState& ownView) {
  const uint32_t now = clock_.TickCount();
  if (drawnFirst_) {
    // The tick difference is unsigned, so it stays correct across a wrap of the counter. Gaps of
    // 16 and 50 ms give a longest gap of 50 and 50 ms of long gaps, because only gaps over
    // kLongGapMs count, each in full.
    const uint32_t gap = now - lastDrawnAt_;
    longestGap_ = std::max(longestGap_, gap);
    if (gap > kLongGapMs) longGaps_ += gap;
  } else {
    drawnFirst_ = true;
    firstDrawnAt_ = now;
  }
  lastDrawnAt_ = now;
  const HeldKeys shown = OwnKeysShown(ownView.player);
  const int64_t frame = match_->LocalFrames();
  // The pending change counts as shown once the drawn keys equal it; its lag runs to the frame
  // being drawn.
  if (pending_ && shown == pending_->keys) {
    Lagged(*pending_, frame);
    pending_.reset();
  }
  // Keys drawn in the frame they were chosen for count as shown before Taken runs.
  if (frame == chosen_.frame && shown == chosen_.keys) shownInPass_ = true;
}

void HeadlessPeer::Lagged(const KeyChange& change, int64_t shownAt) {
  // The lag is the number of frames from the change to the frame that showed it.
  keyLagMost_ = std::max(keyLagMost_, shownAt - change.frame);
  keyLagTotal_ += shownAt - change.frame;
}

}  // namespace korvane
