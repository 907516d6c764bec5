// The game around the match, written once for every front end: start-up and shut-down with the
// options file, the setup panel and its settings file, Play, Stop, Pause and Quit, the options,
// the music, the status line, the title animation, recording and replays, the records and the
// help commands. A front end presents what it is told (GamePresenter) and passes the player's
// commands in; the game runs by the timers the front end's clock gives it.
//
// Who writes what of the match state, besides the match's own rules: the options model the
// options; the music player musicAvailable, songName and songHandle; the status text statusText;
// Play the limits and the progressive step. Stop, Pause and the close path (RequestQuit) write the
// player's requests, which the match's play puts in gameOver, paused and quitRequested itself.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/match_loop.h"
#include "frontend/game_presenter.h"
#include "frontend/game_services.h"
#include "frontend/help_commands.h"
#include "frontend/match_driver.h"
#include "frontend/message_hold.h"
#include "frontend/music/music_player.h"
#include "frontend/net/net_session.h"
#include "frontend/net/network_match.h"
#include "frontend/options/options_model.h"
#include "frontend/player_requests.h"
#include "frontend/presentation/commands.h"
#include "frontend/records/match_records.h"
#include "frontend/replay/linked_replay.h"
#include "frontend/replay/match_plays.h"
#include "frontend/status_text.h"
#include "frontend/title_animator.h"
#include "frontend/tour/tour_run.h"

namespace korvane {

class GameCore final : private MatchView, private TitleView {
 public:
  // `state` is the run's one match state; `presenter` must outlive the game.
  GameCore(MatchState& state, GameServices services, GamePresenter& presenter);
  ~GameCore() override;

  // Start-up: the music's output (and the error box of a bad command line), the pictures that
  // could not be read, the effects, the options file, the first song and the meters. The status
  // line then scrolls, and the title ball starts 100 ms later.
  void Start(const std::vector<std::string>& unreadablePictures = {});

  // A command by the player, from a menu, a button or a key, carried out if its rule allows it
  // now; false for a command the front end carries out itself (a dialog, its view).
  bool Run(const Command& command);
  // Whether the command's rule allows it now: what its menu item shows, and what each command
  // below checks before it acts.
  bool Allowed(const Command& command) const { return IsEnabled(command, Menus()); }

  // The setup panel: "&Play!" and the three settings buttons. They do nothing during a match.
  void Play();
  void SaveSettings();
  void LoadSettings();
  void RestoreDefaults();

  // The Versus menu: a match against a person beside the player, who steers the far paddle with
  // the second player's keys, with the panel's game type, limit and progressive scoring.
  void PlayVersusBeside();
  // The Tour menu: a tour of the ten opponents from `level`, the first or any already reached. The
  // opponent's card shows before each level: "&Play!" (or Enter, or the pad's Start) plays the
  // level, Stop ends the tour. Any other match, replay or network match gives a waiting tour up.
  void PlayTour(int level);
  // The furthest opponent reached in any tour, 1..10.
  int TourReached() const { return tourReached_; }
  // A tour is under way: a level plays or its card shows.
  bool TourUnderWay() const { return tour_.has_value(); }

  // Versus across the network: hosts a match of the panel's choices and the speed on `port`, for
  // the guest with the match `code` (drawn afresh when not given: NewMatchCode), or joins the game
  // at `where` (HOST[:PORT], an IPv6 address in brackets) with its code. The status line says what
  // the match waits for; Stop gives up waiting. The guest sees the court from its own end.
  uint32_t NewMatchCode() const;
  void HostNetworkMatch(uint16_t port, std::optional<uint32_t> code = std::nullopt);
  void JoinNetworkMatch(const std::string& where, uint32_t code);
  // A network match is on its way (not yet started).
  bool NetWaiting() const { return netSession_ && !netSession_->Match(); }
  // The network match being played, or null.
  const NetworkMatch* NetMatch() const {
    return netSession_ && !netAnswering_ ? netSession_->Match() : nullptr;
  }

  // The Game menu: Stop and Pause act on a running match only. Quit, the close box and the end of
  // the session all come to RequestQuit: a running match ends first, with its statistics; then the
  // title ball sees the request and the game shuts down.
  void Stop();
  void TogglePause();
  void RequestQuit();
  // A game pad's Start: "&Play!" on the panel, Pause during a match.
  void PressStart();

  // The front end's view (full screen, scaled to fit), which the View menu's check marks show.
  void ShowView(const ViewState& view);

  // The Options menu and "&Random song". No option can be chosen while a replay plays with its own.
  void ChooseOption(OptionId id, int value);
  void ToggleOption(OptionId id);
  void PlayRandomSong();

  // Replays, between matches only. A replay plays with the options it was recorded with, and the
  // player's keys do not steer it. What cannot be watched is explained in a box; true when the
  // replay has started. A file's trouble names it as `shownAs` when given (the player's own name
  // for a copy the front end made), else by its path.
  void WatchLastMatch();
  bool WatchReplayFile(const std::filesystem::path& file, std::string_view shownAs = {});
  // A match shared as a link, once unpacked: the replay it holds, or a box saying what is wrong
  // with the link.
  bool WatchLink(const UnpackedLink& link);
  bool Watch(std::shared_ptr<const Replay> replay);
  // A replay watched `factor` times faster: 1, 2 or 4.
  void SetReplayPace(int factor);

  // The Help menu.
  void ShowAbout() { help_.ShowAbout(); }
  void OpenManual() { help_.OpenManual(); }
  void WriteMail() { help_.WriteMail(); }
  void VisitHomePage() { help_.VisitHomePage(); }

  // A box the presenter could not wait for has been closed.
  void MessageClosed() { hold_.Closed(); }
  // A window of the front end's own (the records, the manual) holds the match and the title ball
  // as a box does, until MessageClosed.
  void HoldForWindow() { hold_.Opened(); }
  // Writes the player's own options to the options file now (shut-down does it too); a failed
  // write keeps the old file. Nothing is written while options another copy of the game kept wait
  // to be taken: this copy's are older.
  void SaveOptions();

  // Another copy of the game sharing the files (a second tab of the page) changed them. Its options
  // are taken as if chosen from the menus, without writing them back (while a replay lends its own,
  // once it has ended); its history is read again.
  void AdoptStoredOptions();
  void ReloadRecords();

  // From Play (or a replay) until the match's end sequence has run.
  bool MatchRunning() const override { return driver_.Running(); }
  bool Watching() const { return replayed_ != nullptr; }
  bool ShutDownDone() const { return shutDown_; }
  MenuState Menus() const;
  const MatchRecords& Records() const { return records_; }
  const TitleAnimator& Title() const { return animator_; }
  const RecordFolders& Folders() const { return services_.recordFolders; }

 private:
  void StartMusic();
  void ReportUnreadablePictures(const std::vector<std::string>& paths);
  void StartPanelMatch(KeyboardState* farKeys);
  void Begin(MatchPlay& play);
  void MatchEnded();
  void ShutDown();
  void FollowOption(OptionId id);
  void ShowMenus();
  void ShowMessage(const Message& message);
  void PassThroughState(const PanelSettings& settings);
  void ShowTourCard(const std::string& result);
  void StartTourLevel();
  void ShowTourLine();
  struct TourLevelEnd {
    TourMark mark;
    TourOutcome outcome = TourOutcome::GaveUp;
    std::string result;  // how the level went, for the next card
  };
  TourLevelEnd FinishTourLevel(const Replay& recording);
  void EndTour(TourOutcome outcome);
  void GiveUpWaitingTour();
  void RememberTourLevel(int level);
  NetSessionServices NetServices();
  void StartNetSession(std::unique_ptr<NetSession> session);
  void FollowNetSession();
  void StartNetworkMatch();
  void CancelNetSetup();
  void EndNetworkMatch(std::shared_ptr<const Replay>& recording, std::string& ending);
  void TellLastClosing();
  std::string StatusLine();
  std::filesystem::path OptionsFile() const;
  std::filesystem::path SettingsFile() const;

  // MatchView: the match's lines, frames and flashes go to the presenter.
  void ShowScoreLine(const std::string& text) override {
    presenter_.ShowScoreLine(text);
    ShowTourLine();
  }
  void ShowLoopLine(const std::string& text) override { presenter_.ShowLoopLine(text); }
  void DrawFrame(const MatchState& state) override { presenter_.DrawFrame(state); }
  void FlashPoint(const DepthFrame& frame, bool playerWon) override {
    presenter_.FlashPoint(frame, playerWon);
  }
  void ShowMatchEnd(const MatchStatistics& statistics) override;

  // TitleView.
  void ClearTitle() override { presenter_.ClearTitle(); }
  void DrawTitleBall(const TitleBall& ball) override { presenter_.DrawTitleBall(ball); }
  void PlayBounce() override;
  bool QuitRequested() const override { return requests_.quit; }
  void CloseWindow() override { ShutDown(); }

  MatchState& state_;
  PlayerRequests requests_;
  GameServices services_;
  GamePresenter& presenter_;
  MessageHold hold_;
  OptionsModel options_;
  StatusText status_;
  MusicPlayer music_;
  MatchRecords records_;
  HelpCommands help_;
  std::unique_ptr<OneShotTimer> statusTimer_;
  std::unique_ptr<OneShotTimer> titleStartTimer_;
  std::unique_ptr<OneShotTimer> titleTimer_;
  std::unique_ptr<OneShotTimer> passTimer_;
  TitleAnimator animator_;
  MatchServices matchServices_;
  MatchDriver driver_;
  std::unique_ptr<RecordedMatch> recorded_;
  std::unique_ptr<ReplayedMatch> replayed_;
  MatchStatistics statistics_;
  std::string farSideName_;
  ViewState view_;
  bool shutDown_ = false;
  bool adoptingOptions_ = false;       // taking the stored options: they are not written back
  bool storedOptionsWaiting_ = false;  // another copy's options wait for a replay's end

  // The tour: the one under way, whether its level's match is the running one, and how far any
  // tour has come.
  std::optional<TourRun> tour_;
  bool tourLevelRunning_ = false;
  int tourReached_ = 1;

  // Versus across the network: the session (the match on its way, the match, then the answers it
  // still owes the other game), and the game's effects that a network match can cut short.
  std::unique_ptr<OneShotTimer> netTimer_;
  std::unique_ptr<MatchEffects> netEffects_;
  std::unique_ptr<NetSession> netSession_;
  bool netAnswering_ = false;  // the match is over; its session answers the other game
  uint32_t netAnsweringSince_ = 0;
  uint32_t netJoinedAt_ = 0;
  std::string netStatus_;
};

}  // namespace korvane
