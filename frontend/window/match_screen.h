// The match's side of the window: it drives a match one pass per timer callback and shows what the
// match shows (the frames and the point flash on the court view, the score and loop lines), and
// takes the Stop and Pause commands.
#pragma once

#include <QObject>
#include <memory>

#include "engine/court_rendering.h"
#include "engine/match_loop.h"
#include "frontend/match_driver.h"
#include "frontend/window/message_boxes.h"
#include "frontend/window/window_services.h"

class QLabel;
class QWidget;

namespace korvane {

class CourtView;

class MatchScreen final : public QObject, private MatchView {
  Q_OBJECT

 public:
  // The score and loop lines are made on `statusBar`; frames are drawn with `pictures` onto
  // `court`.
  MatchScreen(MatchState& state, const WindowServices& services, MessageBoxes& boxes,
              CourtView& court, const CourtSurfaces& pictures, QWidget* statusBar);
  ~MatchScreen() override;

  // The first pass follows as soon as the events already queued are handled.
  void Begin();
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
  bool Paused() const;

 signals:
  void started();
  void pausedChanged(bool paused);
  // The end sequence: the statistics are ready for the panel.
  void finished(const MatchStatistics& statistics);
  // The end sequence has run; the match no longer counts as running.
  void ended();

 private:
  // MatchView.
  void ShowScoreLine(const std::string& text) override;
  void ShowLoopLine(const std::string& text) override;
  void DrawFrame(const MatchState& state) override;
  void FlashPoint(const DepthFrame& frame, bool playerWon) override;
  void ShowMatchEnd(const MatchStatistics& statistics) override;

  MatchState& state_;
  std::function<void(int)> wait_;
  CourtView& court_;
  CourtSurfaces surfaces_;
  QLabel* scoreLine_;
  QLabel* loopLine_;
  std::unique_ptr<OneShotTimer> passTimer_;
  MatchServices matchServices_;
  MatchDriver driver_;
};

}  // namespace korvane
