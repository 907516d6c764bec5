// The match's side of the window: it drives a match one pass per timer callback and shows what the
// match shows (the frames and the point flash on the court view, the score and loop lines), and
// takes the Stop and Pause commands.
#pragma once

#include <QObject>
#include <QRegion>
#include <memory>

#include "engine/court_rendering.h"
#include "engine/match_loop.h"
#include "frontend/match_driver.h"
#include "frontend/replay/match_plays.h"
#include "frontend/window/message_boxes.h"
#include "frontend/window/window_services.h"

class QLabel;
class QWidget;

namespace korvane {

class CourtView;

// How a match ended, for the panel and the records.
struct MatchOutcome {
  MatchStatistics statistics;
  // The player's match as recorded; null after watching a replay.
  std::shared_ptr<const Replay> recording;
};

class MatchScreen final : public QObject, private MatchView {
  Q_OBJECT

 public:
  // The score and loop lines are made on `statusBar`; frames are drawn with `pictures` onto
  // `court`.
  MatchScreen(MatchState& state, const WindowServices& services, MessageBoxes& boxes,
              CourtView& court, const CourtSurfaces& pictures, QWidget* statusBar);
  ~MatchScreen() override;

  // The player's match, recorded; the first pass follows as soon as the events already queued are
  // handled.
  void Begin();
  // A recorded match played again, at its own pace and with its own options; the player's keys do
  // not steer it, and the player's options are back when it ends.
  void Watch(std::shared_ptr<const Replay> replay);
  // A replay watched `factor` times faster: 1, 2 or 4.
  void SetReplayPace(int factor);
  // Pause and resume; the view shows the bare court with the banner while paused.
  void TogglePause();
  // The match ends after its current pass, with its statistics.
  void Stop();
  // A quit was asked for: a match waiting in pause passes again to see it.
  void Wake();
  // Shut-down: no pass runs again.
  void Halt();

  // From Begin until the end sequence has run.
  bool Running() const { return driver_.Running(); }
  bool Watching() const { return replayed_ != nullptr; }
  bool Paused() const;

 signals:
  void started();
  void pausedChanged(bool paused);
  // The end sequence has run and the match no longer counts as running.
  void ended(const MatchOutcome& outcome);

 private:
  // MatchView.
  void ShowScoreLine(const std::string& text) override;
  void ShowLoopLine(const std::string& text) override;
  void DrawFrame(const MatchState& state) override;
  void FlashPoint(const DepthFrame& frame, bool playerWon) override;
  void ShowMatchEnd(const MatchStatistics& statistics) override;

  void Play(MatchPlay& play);
  void Ended();

  MatchState& state_;
  std::function<void(int)> wait_;
  CourtView& court_;
  CourtSurfaces surfaces_;
  QLabel* scoreLine_;
  QLabel* loopLine_;
  EffectPlayer& effects_;
  const UniformRandom* generator_;
  std::unique_ptr<OneShotTimer> passTimer_;
  MatchServices matchServices_;
  MatchDriver driver_;
  std::unique_ptr<RecordedMatch> recorded_;
  std::unique_ptr<ReplayedMatch> replayed_;
  Options playersOptions_;  // put aside while a replay plays with its own
  QRegion lastFigures_;     // where the last frame drew over the court picture
  bool wholeCourtNext_ = true;
  MatchStatistics statistics_;
};

}  // namespace korvane
