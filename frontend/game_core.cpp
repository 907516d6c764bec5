// The game around the match, written once for every front end.
#include "frontend/game_core.h"

#include <algorithm>
#include <chrono>

#include "engine/court_geometry.h"
#include "engine/far_end_view.h"
#include "engine/sound_effects.h"
#include "frontend/net/match_code.h"
#include "frontend/net/net_texts.h"
#include "frontend/options/options_file.h"
#include "frontend/options/settings_file.h"
#include "frontend/replay/replay_text.h"
#include "frontend/text_fields.h"
#include "frontend/tour/tour_progress.h"
#include "frontend/tour/tour_texts.h"

namespace korvane {

namespace {

constexpr int kStatusScrollMs = 100;
constexpr int kTitleStartMs = 100;
constexpr int kUnloadLingerMs = 400;

constexpr int kNetSetupPollMs = 10;
// Once its match is over, a network match answers the other game this long at most (a game that
// was away hears where the match ended), every so often.
constexpr uint32_t kNetAnswerMs = 60000;
constexpr int kNetAnswerPollMs = 20;
// Who joined shows on the status line this long.
constexpr uint32_t kJoinedShownMs = 4000;
// Why the last network match ended, when the game closed before it could say so.
constexpr std::string_view kLastClosingFileName = "network-end.txt";

class NoKeysHeld final : public KeyboardState {
 public:
  bool IsHeld(PlayKey) const override { return false; }
};

// The game's effects in a network match, which cuts one short that its agreed play never made.
class CuttableEffects final : public MatchEffects {
 public:
  CuttableEffects(EffectPlayer& effects, std::function<void()> cut)
      : effects_(effects), cut_(std::move(cut)) {}
  void PlayEffect(std::string_view name) override { effects_.PlayEffect(name); }
  void CutEffect() override {
    if (cut_) cut_();
  }

 private:
  EffectPlayer& effects_;
  std::function<void()> cut_;
};

// A fresh seed for a network match's generator, and numbers for the match and the attempt.
uint64_t NetSeed() {
  static uint64_t count = 0;
  uint64_t z = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) +
               0x9E3779B97F4A7C15ull * ++count;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

GameCore::GameCore(MatchState& state, GameServices services, GamePresenter& presenter)
    : state_(state),
      services_(std::move(services)),
      presenter_(presenter),
      options_(state.options),
      status_(state),
      music_(state, services_.music, services_.random, services_.files, services_.programFolder),
      records_(services_.files, services_.recordFolders, services_.background),
      help_(services_.desktop, services_.programFolder,
            [this](const Message& message) { ShowMessage(message); }),
      statusTimer_(services_.makeTimer("status",
                                       [this] {
                                         presenter_.ShowStatusLine(StatusLine());
                                         statusTimer_->Start(kStatusScrollMs);
                                       })),
      titleStartTimer_(
          services_.makeTimer("titleStart", [this] { animator_.Begin(services_.random); })),
      titleTimer_(
          services_.makeTimer("title", hold_.HoldWhileShown([this] { animator_.OnTimer(); }))),
      passTimer_(services_.makeTimer("pass", hold_.HoldWhileShown([this] { driver_.OnTimer(); }))),
      animator_(state, *this, *titleTimer_),
      matchServices_{services_.keys, services_.random, services_.effects, services_.clock, *this},
      driver_(state, *passTimer_) {
  options_.AddListener([this](OptionId id) { FollowOption(id); });
  music_.SetOnSongPicked([this] { status_.Rebuild(); });
  records_.SetListener(
      {[this] { presenter_.ShowRecordsChanged(); },
       [this](const std::vector<std::string>& notices) { presenter_.ShowNotice(notices); },
       [this](const std::string& warning) { presenter_.Log(warning); }});
  driver_.SetOnEnded([this] { MatchEnded(); });
  netTimer_ = services_.makeTimer("net", hold_.HoldWhileShown([this] { FollowNetSession(); }));
}

// Nothing the disk work still holds may go before it has finished.
GameCore::~GameCore() {
  records_.Finish();
}

// The random generator was seeded from the clock when it was made, before the game.
void GameCore::Start(const std::vector<std::string>& unreadablePictures) {
  StartMusic();
  ReportUnreadablePictures(unreadablePictures);
  if (services_.loadEffects) services_.loadEffects();
  options_.Restore(OptionsOrDefaults(services_.files.Read(OptionsFile(), kRecordFileLimit)));
  if (state_.musicAvailable == 1) music_.PlayRandomSong();
  SetMeterBoxes(state_);
  records_.Load();
  tourReached_ = ReadReachedOpponent(services_.files, services_.recordFolders.tourProgress);
  TellLastClosing();
  ShowMenus();
  presenter_.ShowScoreLine(ScoreLine(state_));
  statusTimer_->Start(kStatusScrollMs);
  titleStartTimer_->Start(kTitleStartMs);
}

void GameCore::StartMusic() {
  switch (music_.StartOutput(services_.commandLine)) {
    case MusicStart::NoMusicFolder:
    case MusicStart::Opened:
      return;
    case MusicStart::BadCommandLine:
      ShowMessage({MessageIcon::Error,
                   "Error",
                   {"An error has occured while trying to initialize sound device.",
                    "Make sure you are starting Korvane with no command line parameters.",
                    "Try first copying the file fmod.dll into your Windows\\System directory."}});
      break;
    case MusicStart::Refused:
      break;
  }
  presenter_.ShowMusicWarning();
}

// The game plays on without them: a black court, no ball, a plain banner; the player learns why.
void GameCore::ReportUnreadablePictures(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  Message message{MessageIcon::Warning,
                  "Missing pictures",
                  {"These pictures of the game are missing or cannot be read:"}};
  message.lines.insert(message.lines.end(), paths.begin(), paths.end());
  message.lines.push_back("The game goes on without them; reinstalling Korvane brings them back.");
  ShowMessage(message);
}

std::filesystem::path GameCore::OptionsFile() const {
  return services_.configFolder / std::string(kOptionsFileName);
}

std::filesystem::path GameCore::SettingsFile() const {
  return services_.configFolder / std::string(kSettingsFileName);
}

// The panel's limits and step, put in the match state's fields, as the settings buttons pass them.
void GameCore::PassThroughState(const PanelSettings& settings) {
  state_.scoreLimit = settings.scoreLimit;
  state_.loopsLeft = settings.loopLimit;
  state_.progressiveStep = settings.progressiveStep;
}

bool GameCore::Run(const Command& command) {
  switch (command.id) {
    case CommandId::Play:
      Play();
      break;
    case CommandId::SaveSettings:
      SaveSettings();
      break;
    case CommandId::LoadSettings:
      LoadSettings();
      break;
    case CommandId::DefaultSettings:
      RestoreDefaults();
      break;
    case CommandId::PressStart:
      PressStart();
      break;
    case CommandId::Stop:
      Stop();
      break;
    case CommandId::Pause:
      TogglePause();
      break;
    case CommandId::Quit:
      RequestQuit();
      break;
    case CommandId::ChooseOption:
      if (FieldOf(command.option).kind == OptionKind::Toggle) {
        ToggleOption(command.option);
      } else {
        ChooseOption(command.option, command.value);
      }
      break;
    case CommandId::RandomSong:
      PlayRandomSong();
      break;
    case CommandId::About:
      ShowAbout();
      break;
    case CommandId::Manual:
      OpenManual();
      break;
    case CommandId::Mail:
      WriteMail();
      break;
    case CommandId::HomePage:
      VisitHomePage();
      break;
    case CommandId::WatchLast:
      WatchLastMatch();
      break;
    case CommandId::ReplayPace:
      SetReplayPace(command.value);
      break;
    case CommandId::VersusBeside:
      PlayVersusBeside();
      break;
    case CommandId::TourStart:
      PlayTour(command.value);
      break;
    case CommandId::PlayLevel:
      if (Allowed(command)) Play();
      break;
    case CommandId::EndTour:
      if (Allowed(command)) Stop();
      break;
    case CommandId::FullScreen:
    case CommandId::WholeFactorScale:
    case CommandId::FitScale:
    case CommandId::OpenReplay:
    case CommandId::OpenMatchLink:
    case CommandId::DownloadReplay:
    case CommandId::CopyMatchLink:
    case CommandId::Records:
    case CommandId::WatchReplay:
    case CommandId::HostNetwork:
    case CommandId::JoinNetwork:
      return false;
  }
  return true;
}

// A click that reaches the panel after its match has begun changes nothing in that match. While a
// tour's card shows, "&Play!" plays its level.
void GameCore::Play() {
  if (shutDown_ || !Allowed(Plain(CommandId::Play))) return;
  if (tour_) {
    StartTourLevel();
    return;
  }
  StartPanelMatch(nullptr);
}

// The same start as "&Play!", with the second person's keys on the far paddle; a match without
// them has none.
void GameCore::PlayVersusBeside() {
  if (shutDown_ || !Allowed(Plain(CommandId::VersusBeside))) return;
  GiveUpWaitingTour();
  static NoKeysHeld noKeys;
  StartPanelMatch(services_.secondPlayerKeys != nullptr ? services_.secondPlayerKeys : &noKeys);
}

// A match of the panel's choices; the far paddle is the computer's unless `farKeys` steer it. The
// far keys are set only as the match begins, so that no later match inherits them.
void GameCore::StartPanelMatch(KeyboardState* farKeys) {
  const PanelSettings settings = presenter_.PanelChoices();
  if (settings.scoreGame) {
    state_.scoreLimit = settings.scoreLimit;
    state_.loopsLeft = -1;
  } else {
    state_.loopsLeft = settings.loopLimit;
    state_.scoreLimit = -1;
  }
  state_.progressiveStep = settings.progressiveStep;
  state_.opponent = 0;
  state_.farScoreLimit = 0;
  matchServices_.farKeys = farKeys;
  recorded_ = std::make_unique<RecordedMatch>(matchServices_, services_.generator, &requests_);
  Begin(*recorded_);
}

void GameCore::PlayTour(int level) {
  if (shutDown_ || !Allowed({CommandId::TourStart, OptionId::Speed, level})) return;
  tour_ = StartTour(level);
  ShowTourCard({});
}

// The card covers the title screen until the level starts or the tour ends.
void GameCore::ShowTourCard(const std::string& result) {
  presenter_.ShowTourCard(CardOf(*tour_, result));
  ShowMenus();
}

// The level's match: a score game to the level's points against its opponent, which also ends
// when the opponent's points take the last life.
void GameCore::StartTourLevel() {
  const TourLevelRules rules = CurrentRules(*tour_);
  state_.scoreLimit = rules.scoreLimit;
  state_.loopsLeft = -1;
  state_.progressiveStep = 0;
  state_.opponent = rules.opponent;
  state_.farScoreLimit = rules.farScoreLimit;
  presenter_.HideTourCard();
  tourLevelRunning_ = true;
  matchServices_.farKeys = nullptr;
  recorded_ = std::make_unique<RecordedMatch>(matchServices_, services_.generator, &requests_);
  Begin(*recorded_);
}

void GameCore::ShowTourLine() {
  if (!tourLevelRunning_) return;
  presenter_.ShowTourLine(TourLine(*tour_, LivesDuring(*tour_, state_.cpu.score)));
}

// Where the level left the tour, for its line in the history, and what follows: the next level's
// card, or the tour's end.
GameCore::TourLevelEnd GameCore::FinishTourLevel(const Replay& recording) {
  tourLevelRunning_ = false;
  presenter_.ShowTourLine({});
  const int level = tour_->level;
  const MatchEnd& end = recording.end;
  TourLevelEnd finished;
  finished.outcome = FinishLevel(*tour_, end.how, end.playerScore, end.cpuScore);
  finished.mark = {static_cast<int16_t>(level), static_cast<int16_t>(tour_->lives), tour_->score};
  if (finished.outcome == TourOutcome::NextLevel) {
    RememberTourLevel(tour_->level);
    finished.result = LevelResult(level, end.playerScore, end.cpuScore);
  }
  return finished;
}

// A tour given up by closing the game ends without a word.
void GameCore::EndTour(TourOutcome outcome) {
  const std::vector<std::string> lines = TourEndLines(outcome, *tour_);
  tour_.reset();
  presenter_.HideTourCard();
  if (!requests_.quit) ShowMessage({MessageIcon::Information, "Tour", lines});
}

void GameCore::GiveUpWaitingTour() {
  if (!tour_ || MatchRunning()) return;
  tour_.reset();
  presenter_.HideTourCard();
}

// The furthest level reached is kept for the next run; a failed write says why and the tour goes
// on.
void GameCore::RememberTourLevel(int level) {
  tourReached_ = std::max(tourReached_, level);
  const FileStatus kept =
      RememberReached(services_.files, services_.recordFolders.tourProgress, level);
  if (!kept.Ok()) presenter_.ShowNotice({"The tour's progress could not be kept: " + kept.reason});
}

uint32_t GameCore::NewMatchCode() const {
  return MatchCodeFrom(NetSeed());
}

// The panel's game type, limit and progressive scoring, and the speed in force, for both games.
void GameCore::HostNetworkMatch(uint16_t port, std::optional<uint32_t> code) {
  if (shutDown_ || !Allowed(Plain(CommandId::HostNetwork))) return;
  if (services_.network == nullptr) {
    ShowMessage(
        {MessageIcon::Warning, "Network match", {"This game cannot play across a network."}});
    return;
  }
  const PanelSettings panel = presenter_.PanelChoices();
  MatchSettings settings;
  settings.scoreLimit = panel.scoreGame ? panel.scoreLimit : int16_t{-1};
  settings.loops = panel.scoreGame ? int16_t{-1} : panel.loopLimit;
  settings.progressiveStep = panel.progressiveStep;
  settings.speed = state_.options.speed;
  settings.seed = NetSeed();
  const auto matchId = static_cast<uint32_t>(NetSeed() >> 33) + 1;
  netSession_.reset();  // a finished match's answers: its port is this one's, maybe
  netAnswering_ = false;
  StartNetSession(
      NetSession::Host(NetServices(), port, settings, matchId, code.value_or(NewMatchCode())));
}

void GameCore::JoinNetworkMatch(const std::string& where, uint32_t code) {
  if (shutDown_ || !Allowed(Plain(CommandId::JoinNetwork))) return;
  if (services_.network == nullptr) {
    ShowMessage(
        {MessageIcon::Warning, "Network match", {"This game cannot play across a network."}});
    return;
  }
  netSession_.reset();
  netAnswering_ = false;
  StartNetSession(NetSession::Join(NetServices(), where, static_cast<uint32_t>(NetSeed()), code));
}

NetSessionServices GameCore::NetServices() {
  if (!netEffects_) {
    netEffects_ = std::make_unique<CuttableEffects>(services_.effects, services_.cutEffect);
  }
  return {*services_.network, services_.clock, services_.keys, *netEffects_, *this, requests_};
}

void GameCore::StartNetSession(std::unique_ptr<NetSession> session) {
  GiveUpWaitingTour();
  netSession_ = std::move(session);
  ShowMenus();
  FollowNetSession();
}

// A step of the match's start, then the next one soon, the match itself, or the reason it
// cannot start; once the match is over, the answers it still owes the other game.
void GameCore::FollowNetSession() {
  if (!netSession_) return;
  if (netAnswering_) {
    const bool owed = netSession_->AnswerLate();
    if (!owed || services_.clock.TickCount() - netAnsweringSince_ >= kNetAnswerMs) {
      netSession_.reset();
      netAnswering_ = false;
      return;
    }
    netTimer_->Start(kNetAnswerPollMs);
    return;
  }
  const NetMatchSetup::State state = netSession_->Poll();
  const std::vector<std::string> notices = netSession_->TakeNotices();
  if (!notices.empty()) presenter_.ShowNotice(notices);
  switch (state) {
    case NetMatchSetup::State::Waiting:
      if (const std::string text = netSession_->StatusText(); text != netStatus_) {
        netStatus_ = text;
        presenter_.ShowStatusLine(netStatus_);
      }
      netTimer_->Start(kNetSetupPollMs);
      return;
    case NetMatchSetup::State::Failed: {
      const std::string why = netSession_->Failure();
      CancelNetSetup();
      ShowMessage({MessageIcon::Warning, "Network match", {why}});
      return;
    }
    case NetMatchSetup::State::Ready:
      StartNetworkMatch();
      return;
  }
}

void GameCore::CancelNetSetup() {
  netTimer_->Stop();
  netSession_.reset();
  netAnswering_ = false;
  netStatus_.clear();
  presenter_.ShowStatusLine(StatusLine());
  ShowMenus();
}

void GameCore::StartNetworkMatch() {
  netStatus_.clear();
  netJoinedAt_ = services_.clock.TickCount();
  Begin(*netSession_->Match());
}

// While a network match waits (for a guest, the other player or a frame), the status line says
// so; otherwise it scrolls its text.
std::string GameCore::StatusLine() {
  if (const NetworkMatch* match = NetMatch()) {
    netStatus_ = WaitText(match->Waiting(), match->FramesAhead());
    const std::string& guest = netSession_->Start().guest;
    if (netStatus_.empty() && !guest.empty() &&
        services_.clock.TickCount() - netJoinedAt_ < kJoinedShownMs) {
      netStatus_ = JoinedText(guest);
    }
  }
  return netStatus_.empty() ? status_.Scroll() : netStatus_;
}

// Saving passes the limits and the step through the match state, as the match's start does. A
// failed write leaves the old file and shows nothing, as a successful one does.
void GameCore::SaveSettings() {
  if (!Allowed(Plain(CommandId::SaveSettings))) return;
  const PanelSettings settings = presenter_.PanelChoices();
  PassThroughState(settings);
  services_.files.Replace(SettingsFile(), FormatSettingsFile(settings));
}

// A missing or unusable file leaves the panel as it is.
void GameCore::LoadSettings() {
  if (!Allowed(Plain(CommandId::LoadSettings))) return;
  const FileContent content = services_.files.Read(SettingsFile(), kRecordFileLimit);
  if (!content.status.Ok()) return;
  const auto settings = ParseSettingsFile(content.bytes);
  if (!settings) return;
  PassThroughState(*settings);
  presenter_.ShowPanelChoices(*settings);
}

void GameCore::RestoreDefaults() {
  if (!Allowed(Plain(CommandId::DefaultSettings))) return;
  presenter_.ShowPanelChoices(kDefaultPanelSettings);
}

// The title ball gives way (a frame of it may still be due: it waits for the match's end), and
// the first pass follows as soon as the events already queued are handled.
void GameCore::Begin(MatchPlay& play) {
  requests_.stop = false;
  requests_.pause = false;
  animator_.Stop();
  titleStartTimer_->Stop();
  presenter_.ShowTitleScreen(false);
  driver_.SetPace(1);
  driver_.Begin(play);
  ShowMenus();
}

// Stop between two levels of a tour ends the tour.
void GameCore::Stop() {
  if (!Allowed(Plain(CommandId::Stop))) return;
  if (NetWaiting()) CancelNetSetup();
  if (tour_ && !MatchRunning()) {
    EndTour(TourOutcome::GaveUp);
    ShowMenus();
    return;
  }
  if (!MatchRunning()) return;
  requests_.stop = true;
  driver_.Wake();
}

void GameCore::TogglePause() {
  if (!Allowed(Plain(CommandId::Pause))) return;
  requests_.pause = !requests_.pause;
  presenter_.ShowPaused(requests_.pause);
  ShowMenus();
  driver_.Wake();
}

// The one place where a quit is asked for; a match waiting in pause passes again to see it. A
// network match may take a moment to tell the other game: the window goes at once.
void GameCore::RequestQuit() {
  requests_.quit = true;
  if (NetMatch()) presenter_.ShowClosing();
  driver_.Wake();
}

void GameCore::PressStart() {
  if (MatchRunning()) {
    TogglePause();
  } else {
    Play();
  }
}

// Shown again even when nothing changed: a click may have toggled the item's check mark.
void GameCore::ShowView(const ViewState& view) {
  view_ = view;
  ShowMenus();
}

// A value out of the option's range is no command of the menu.
void GameCore::ChooseOption(OptionId id, int value) {
  const OptionField& field = FieldOf(id);
  if (value < field.minimum || value > field.maximum) return;
  if (options_.Lent() || !Allowed({CommandId::ChooseOption, id, value})) return;
  options_.Choose(id, value);
}

void GameCore::ToggleOption(OptionId id) {
  if (options_.Lent() || !Allowed({CommandId::ChooseOption, id, 0})) return;
  options_.Toggle(id);
}

void GameCore::PlayRandomSong() {
  music_.PlayRandomSong();
}

// Every option rebuilds the status text, which starts scrolling again from its beginning.
void GameCore::FollowOption(OptionId id) {
  status_.Rebuild();
  if (id == OptionId::MusicVolume) music_.FollowVolume();
  ShowMenus();
  if (services_.keepOptionsAtEveryChange && !options_.Lent() && !adoptingOptions_) SaveOptions();
}

void GameCore::SaveOptions() {
  if (storedOptionsWaiting_) return;
  services_.files.Replace(OptionsFile(), FormatOptionsFile(options_.PlayersOptions()));
}

void GameCore::AdoptStoredOptions() {
  if (options_.Lent()) {
    storedOptionsWaiting_ = true;
    return;
  }
  storedOptionsWaiting_ = false;
  const Options stored = OptionsOrDefaults(services_.files.Read(OptionsFile(), kRecordFileLimit));
  adoptingOptions_ = true;
  for (const OptionField& field : kOptionFields) {
    const int value = field.read(stored);
    if (value == options_.Value(field.id)) continue;
    if (field.kind == OptionKind::Choice) {
      options_.Choose(field.id, value);
    } else {
      options_.Toggle(field.id);
    }
  }
  adoptingOptions_ = false;
}

void GameCore::ReloadRecords() {
  records_.Load();
  presenter_.ShowRecordsChanged();
}

void GameCore::WatchLastMatch() {
  if (!Allowed(Plain(CommandId::WatchLast))) return;
  MatchRecords::LastMatch last = records_.FindLastMatch();
  if (!last.replay) {
    ShowMessage({MessageIcon::Information, "Replay", {last.error}});
    return;
  }
  Watch(std::move(last.replay));
}

bool GameCore::WatchReplayFile(const std::filesystem::path& file, std::string_view shownAs) {
  if (!Allowed(Plain(CommandId::WatchReplay))) return false;
  ReplayReadResult read = ReadReplayFile(services_.files, file, shownAs);
  if (!read.replay) {
    ShowMessage({MessageIcon::Warning, "Replay", {"This replay cannot be watched:", read.error}});
    return false;
  }
  return Watch(std::make_shared<const Replay>(std::move(*read.replay)));
}

bool GameCore::WatchLink(const UnpackedLink& link) {
  if (!Allowed(Plain(CommandId::WatchReplay))) return false;
  ReplayReadResult read = ReadUnpackedLink(link);
  if (!read.replay) {
    ShowMessage(
        {MessageIcon::Warning, "Replay", {"This match link cannot be watched:", read.error}});
    return false;
  }
  return Watch(std::make_shared<const Replay>(std::move(*read.replay)));
}

// The replay's options reach the match state through the options model, so that everything that
// follows the options (the status line, the menus) sees them.
bool GameCore::Watch(std::shared_ptr<const Replay> replay) {
  if (shutDown_ || !Allowed(Plain(CommandId::WatchReplay))) return false;
  GiveUpWaitingTour();
  MatchView& view = *this;
  replayed_ =
      std::make_unique<ReplayedMatch>(std::move(replay), services_.effects, view, requests_,
                                      [this](const Options& recorded) { options_.Lend(recorded); });
  Begin(*replayed_);
  return true;
}

void GameCore::SetReplayPace(int factor) {
  const bool offered =
      std::find(kReplayPaces.begin(), kReplayPaces.end(), factor) != kReplayPaces.end();
  if (!offered || !Allowed({CommandId::ReplayPace, OptionId::Speed, factor})) return;
  driver_.SetPace(factor);
  ShowMenus();
}

// The match state has left its pause; the view follows. The panel returns once the end sequence
// has run.
void GameCore::ShowMatchEnd(const MatchStatistics& statistics) {
  presenter_.ShowPaused(false);
  statistics_ = statistics;
  farSideName_ = FarSideName(state_);
}

// The end sequence has run and the match no longer counts as running: the player's options are
// back after a replay, the player's own match is kept (its recording is whole now), the statistics
// and the panel show, and the title ball comes back.
void GameCore::MatchEnded() {
  std::shared_ptr<const Replay> recording;
  if (recorded_) {
    recording = std::make_shared<const Replay>(recorded_->Recording());
    recorded_.reset();
  }
  if (replayed_) {
    options_.TakeBack();
    replayed_.reset();
    if (storedOptionsWaiting_) AdoptStoredOptions();
  }
  std::string netEnd;
  if (NetMatch()) EndNetworkMatch(recording, netEnd);
  matchServices_.farKeys = nullptr;
  requests_.stop = false;
  requests_.pause = false;
  std::optional<TourLevelEnd> tourLevel;
  if (tourLevelRunning_ && recording) tourLevel = FinishTourLevel(*recording);
  ShowMenus();
  const bool personalBest =
      recording && records_.Keep(std::move(recording), std::chrono::system_clock::now(), netEnd,
                                 tourLevel ? std::optional(tourLevel->mark) : std::nullopt);
  presenter_.ShowFarSideName(farSideName_);
  presenter_.ShowStatistics(statistics_, personalBest);
  presenter_.ShowTitleScreen(true);
  titleStartTimer_->Start(kTitleStartMs);
  animator_.Resume();
  if (tourLevel && tourLevel->outcome == TourOutcome::NextLevel) {
    ShowTourCard(tourLevel->result);
  } else if (tourLevel) {
    EndTour(tourLevel->outcome);
  }
  if (netEnd.empty()) return;
  if (requests_.quit) {
    // The window closes without a box: the next start tells.
    services_.files.Replace(services_.configFolder / std::string(kLastClosingFileName), netEnd);
  } else {
    ShowMessage({MessageIcon::Information, "Network match", {netEnd}});
  }
}

// The match's replay and why it ended; the session stays to answer the other game a while.
void GameCore::EndNetworkMatch(std::shared_ptr<const Replay>& recording, std::string& ending) {
  const NetworkMatch& match = *netSession_->Match();
  recording = std::make_shared<const Replay>(match.Recording());
  ending = EndText(match.EndReason());
  netStatus_.clear();
  netAnswering_ = true;
  netAnsweringSince_ = services_.clock.TickCount();
  netTimer_->Start(kNetAnswerPollMs);
}

// Why the last network match ended, when the game closed before it could tell.
void GameCore::TellLastClosing() {
  const std::filesystem::path file = services_.configFolder / std::string(kLastClosingFileName);
  if (!services_.files.Exists(file)) return;
  const FileContent content = services_.files.Read(file, kRecordFileLimit);
  services_.files.Remove(file);
  if (content.status.Ok() && !content.bytes.empty()) {
    presenter_.ShowNotice({"When Korvane last closed: " + content.bytes});
  }
}

void GameCore::PlayBounce() {
  PlaySoundEffect(state_.options, services_.effects, sound::kWallBounce);
}

// Stops every loop first, so that nothing runs on once the front end has closed; a failed write of
// the options keeps the old file and the game ends all the same.
void GameCore::ShutDown() {
  if (shutDown_) return;
  shutDown_ = true;
  statusTimer_->Stop();
  titleStartTimer_->Stop();
  titleTimer_->Stop();
  passTimer_->Stop();
  netTimer_->Stop();
  netSession_.reset();
  PlaySoundEffect(state_.options, services_.effects, sound::kPlayerPoint);
  SaveOptions();
  music_.ShutDown();
  records_.Finish();
  if (services_.wait) services_.wait(kUnloadLingerMs);
  presenter_.Close();
}

MenuState GameCore::Menus() const {
  MenuState menus;
  menus.matchRunning = MatchRunning();
  menus.paused = MatchRunning() && requests_.pause;
  menus.watching = Watching();
  menus.replayPace = driver_.Pace();
  menus.options = options_.InForce();
  menus.versusBeside = MatchRunning() && !Watching() && matchServices_.farKeys != nullptr;
  menus.netWaiting = NetWaiting();
  menus.netGuest = NetMatch() && NetMatch()->Side() == NetSide::Guest;
  menus.fullScreen = view_.fullScreen;
  menus.fitted = view_.fitted;
  menus.tourReached = tourReached_;
  menus.tourCard = tour_.has_value() && !MatchRunning();
  return menus;
}

void GameCore::ShowMenus() {
  presenter_.ShowMenus(Menus());
}

void GameCore::ShowMessage(const Message& message) {
  hold_.Opened();
  if (presenter_.ShowMessage(message)) hold_.Closed();
}

}  // namespace korvane
