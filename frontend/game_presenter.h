// What the game shows, told to the front end that presents it (the window, or the page): the title
// screen or the court, the statistics, the menus' state, the status, score and loop lines, notices,
// message boxes, the frames and the point flash, and the title ball.
#pragma once

#include <string>
#include <vector>

#include "engine/match_state.h"
#include "engine/match_view.h"
#include "frontend/options/option_table.h"
#include "frontend/presentation/menu_state.h"
#include "frontend/title_ball.h"
#include "frontend/tour/tour_texts.h"

namespace korvane {

enum class MessageIcon { Information, Warning, Error };

// A box with an OK button; its lines are shown one under another.
struct Message {
  MessageIcon icon = MessageIcon::Information;
  std::string title;
  std::vector<std::string> lines;

  friend bool operator==(const Message&, const Message&) = default;
};

class GamePresenter {
 public:
  virtual ~GamePresenter() = default;

  // Between matches the title screen (banner, setup panel, statistics) covers the court, and
  // "&Play!" has the focus; from the start of a match or a replay to its end the court shows, and
  // the keys of play reach it.
  virtual void ShowTitleScreen(bool shown) = 0;
  // The setup panel keeps the player's choices in its controls: read when a match starts or the
  // settings are saved, and set by loading or restoring the settings.
  virtual PanelSettings PanelChoices() const = 0;
  virtual void ShowPanelChoices(const PanelSettings& choices) = 0;
  // The last match's statistics, uncovered for good, and whether it set a personal best.
  virtual void ShowStatistics(const MatchStatistics& statistics, bool personalBest) = 0;
  // Who played the far paddle in the match whose statistics follow: "Computer" or "Player 2".
  virtual void ShowFarSideName(const std::string& name) { (void)name; }
  // The state the menus follow; each command's rules (frontend/presentation/commands.h) make its
  // item's enabled state and check mark of it.
  virtual void ShowMenus(const MenuState& menus) = 0;

  // The status line as it scrolls, the score line and the loop counter.
  virtual void ShowStatusLine(const std::string& text) = 0;
  virtual void ShowScoreLine(const std::string& text) = 0;
  virtual void ShowLoopLine(const std::string& text) = 0;
  // The music could not start: the warning above the banner, for the rest of the run.
  virtual void ShowMusicWarning() = 0;
  // A short notice above the banner for a few seconds ("The replay could not be saved: ...").
  virtual void ShowNotice(const std::vector<std::string>& notices) = 0;
  // A box with an OK button. While it is open the match and the title ball stand still. A
  // presenter whose boxes are modal returns true once it has been closed; one that cannot wait
  // returns false and calls GameCore::MessageClosed when the player closes it.
  virtual bool ShowMessage(const Message& message) = 0;
  // Something for the log only (a damaged history line skipped).
  virtual void Log(const std::string& warning) = 0;

  // The title banner bare, and the title ball drawn over it (sprite sheet 32, mask then image).
  virtual void ClearTitle() = 0;
  virtual void DrawTitleBall(const TitleBall& ball) = 0;

  // Draws the frame the state describes and shows it on the court.
  virtual void DrawFrame(const MatchState& state) = 0;
  // The 300 ms point flash over the depth frame, green when the player won the point, red
  // otherwise; handles no events while it runs.
  virtual void FlashPoint(const DepthFrame& frame, bool playerWon) = 0;
  // Paused: the bare court with the pause banner over it; otherwise the frames again.
  virtual void ShowPaused(bool paused) = 0;
  // The history of matches or its personal bests changed.
  virtual void ShowRecordsChanged() = 0;

  // The tour: an opponent's card before its level, over the title screen, until the level starts or
  // the tour ends; during a level, the tour's line (empty once the level is over).
  virtual void ShowTourCard(const TourCard& card) = 0;
  virtual void HideTourCard() = 0;
  virtual void ShowTourLine(const std::string& text) = 0;

  // The game has shut down (options written, music closed): the front end closes for good.
  virtual void Close() = 0;
  // The game is closing and will close the window shortly: it may go from the screen now.
  virtual void ShowClosing() {}
};

}  // namespace korvane
