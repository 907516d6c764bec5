// The glue between the page's JavaScript and the game: the functions the page calls (korvane_*),
// and the page's services the game calls, an object the page gives as Module.page:
//   playEffect(name)                       start a sound effect now, cutting off the one playing
//   playSong(arrayBuffer), stopSong(), setSongGain(0..1)     the module player
//   showText(what, text)                   what: "scoreLine", "loopLine", "statusLine", "notice",
//   or
//                                          "log" (a warning for the console)
//   showTitleScreen(bool), showPaused(bool), showMusicWarning(), showSteering(bool)
//   showPanel({scoreGame, scoreLimit, loopLimit, progressiveStep})
//   showStatistics({playerScore, cpuScore, winner, timeSpent, personalBest})
//   showFarSideName(name)                  "Computer", or "Player 2" after a match of two people
//   showMenus({name: {enabled, checked}})  every command's state, by its name
//   showMessage({icon, title, lines})      a box with an OK button: korvane_message_closed after;
//                                          icon "information", "warning" or "error"
//   showTourCard({opponent, title, character, standing, result, prompt}), or null to hide it
//   recordsChanged()                       the records changed
//   fileChanged(change, path, line)        a file replaced (0), a line added to it (1) or the file
//                                          removed (2): the page keeps that change
//   openText(path)                         the manual, shown in the page; false when it cannot be
//   openAddress(address), online()         the help menu's desktop
//   closed()                               the game has shut down
#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/page/page_game.h"
#include "frontend/presentation/commands.h"
#include "frontend/presentation/model_json.h"
#include "frontend/records/personal_bests.h"
#include "frontend/records/record_folders.h"
#include "frontend/records/record_texts.h"
#include "frontend/records/tour_bests.h"
#include "frontend/replay/linked_replay.h"
#include "platform/input/pad_keys.h"
#include "platform/random_generator.h"
#include "platform/web/page_music.h"

// clang-format off
EM_JS(void, korvane_js_play_effect, (const char* name, int length), {
  Module.page.playEffect(UTF8ToString(name, length));
});
EM_JS(void, korvane_js_play_song, (const uint8_t* bytes, int length), {
  Module.page.playSong(HEAPU8.slice(bytes, bytes + length).buffer);
});
EM_JS(void, korvane_js_stop_song, (), {
  Module.page.stopSong();
});
EM_JS(void, korvane_js_set_song_gain, (double gain), {
  Module.page.setSongGain(gain);
});
EM_JS(void, korvane_js_show_text, (const char* what, const char* text, int length), {
  Module.page.showText(UTF8ToString(what), UTF8ToString(text, length));
});
EM_JS(void, korvane_js_show_flag, (const char* call, int on), {
  Module.page[UTF8ToString(call)](on !== 0);
});
EM_JS(void, korvane_js_show, (const char* call, const char* json), {
  Module.page[UTF8ToString(call)](JSON.parse(UTF8ToString(json)));
});
EM_JS(void, korvane_js_notify, (const char* call), {
  Module.page[UTF8ToString(call)]();
});
EM_JS(void, korvane_js_file_changed, (int change, const char* path, const char* line, int length), {
  Module.page.fileChanged(change, UTF8ToString(path), UTF8ToString(line, length));
});
EM_JS(int, korvane_js_open_text, (const char* path), {
  return Module.page.openText(UTF8ToString(path)) ? 1 : 0;
});
EM_JS(int, korvane_js_open_address, (const char* address), {
  return Module.page.openAddress(UTF8ToString(address)) ? 1 : 0;
});
EM_JS(int, korvane_js_online, (), {
  return Module.page.online() ? 1 : 0;
});
// clang-format on

namespace korvane {
namespace {

using nlohmann::json;

const char* TextName(PageText what) {
  switch (what) {
    case PageText::ScoreLine:
      return "scoreLine";
    case PageText::LoopLine:
      return "loopLine";
    case PageText::StatusLine:
      return "statusLine";
    case PageText::Notice:
      return "notice";
    case PageText::TourLine:
      return "tourLine";
    case PageText::Log:
      break;
  }
  return "log";
}

const char* IconName(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Warning:
      return "warning";
    case MessageIcon::Error:
      return "error";
    case MessageIcon::Information:
      break;
  }
  return "information";
}

// Calls the page's service `call` with `value`, as JSON.
void Show(const char* call, const json& value) {
  korvane_js_show(call, value.dump().c_str());
}

class PageEffects final : public EffectPlayer {
 public:
  void PlayEffect(std::string_view name) override {
    korvane_js_play_effect(name.data(), static_cast<int>(name.size()));
  }
};

class PageSongOutput final : public SongOutput {
 public:
  void Play(std::span<const uint8_t> module) override {
    korvane_js_play_song(module.data(), static_cast<int>(module.size()));
  }
  void Stop() override { korvane_js_stop_song(); }
  void SetGain(double gain) override { korvane_js_set_song_gain(gain); }
};

// The help menu's desktop: the manual in a window of the page, addresses in a new tab of the
// browser.
class PageDesktop final : public DesktopActions {
 public:
  bool OpenTextFile(const std::string& path) override {
    return korvane_js_open_text(path.c_str()) != 0;
  }
  bool OpensTextInPlace() const override { return true; }
  bool OpenAddress(const std::string& address) override {
    return korvane_js_open_address(address.c_str()) != 0;
  }
  bool InternetReported() override { return korvane_js_online() != 0; }
};

class ScriptView final : public PageView {
 public:
  void ShowTitleScreen(bool shown) override { korvane_js_show_flag("showTitleScreen", shown); }
  void ShowPanelChoices(const PanelSettings& choices) override {
    Show("showPanel", {{"scoreGame", choices.scoreGame},
                       {"scoreLimit", choices.scoreLimit},
                       {"loopLimit", choices.loopLimit},
                       {"progressiveStep", choices.progressiveStep}});
  }
  void ShowFarSideName(const std::string& name) override { Show("showFarSideName", name); }
  void ShowStatistics(const MatchStatistics& statistics, bool personalBest) override {
    Show("showStatistics", {{"playerScore", statistics.playerScore},
                            {"cpuScore", statistics.cpuScore},
                            {"winner", statistics.winner},
                            {"timeSpent", statistics.timeSpent},
                            {"personalBest", personalBest}});
  }
  void ShowMenus(const MenuState& menus) override {
    korvane_js_show("showMenus", CommandStatesJson(menus).c_str());
  }
  void ShowText(PageText what, const std::string& text) override {
    korvane_js_show_text(TextName(what), text.data(), static_cast<int>(text.size()));
  }
  void ShowMusicWarning() override { korvane_js_notify("showMusicWarning"); }
  void ShowMessage(const Message& message) override {
    Show("showMessage",
         {{"icon", IconName(message.icon)}, {"title", message.title}, {"lines", message.lines}});
  }
  void ShowPaused(bool paused) override { korvane_js_show_flag("showPaused", paused); }
  void ShowRecordsChanged() override { korvane_js_notify("recordsChanged"); }
  void ShowTourCard(const TourCard& card) override {
    Show("showTourCard", {{"opponent", card.opponent},
                          {"title", card.title},
                          {"character", card.character},
                          {"standing", card.standing},
                          {"result", card.result},
                          {"prompt", card.prompt}});
  }
  void HideTourCard() override { Show("showTourCard", nullptr); }
  void ShowSteering(bool steering) override { korvane_js_show_flag("showSteering", steering); }
  void FileChanged(FileChange change, const std::filesystem::path& file,
                   std::string_view line) override {
    korvane_js_file_changed(static_cast<int>(change), file.c_str(), line.data(),
                            static_cast<int>(line.size()));
  }
  void Close() override { korvane_js_notify("closed"); }
};

// Everything the page's game lives on, made once.
struct Page {
  PageEffects effects;
  PageSongOutput songOutput;
  PageMusicLibrary music{songOutput};
  PageDesktop desktop;
  ScriptView view;
  CourtPictures pictures;
  Picture banner;
  std::unique_ptr<PageGame> game;
  std::string text;
  std::vector<uint8_t> bannerRgba;
  std::array<int32_t, 4> bannerBox{};
};

Page& ThePage() {
  static Page page;
  return page;
}

PageGame& Game() {
  return *ThePage().game;
}

Picture PictureAt(int width, int height, const uint8_t* rgba) {
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  return PictureFromRgba(width, height, std::span<const uint8_t>(rgba, bytes));
}

// The page's file system: the game's own folder (Music/, Korvane.txt) as the site gives it, and
// the home folder, kept in the browser's storage by the page, with the options and settings files
// and the records.
constexpr const char* kProgramFolder = "/korvane";
constexpr const char* kConfigFolder = "/home/web_user/.config/korvane";

// One match of the history: its texts as the records window shows them (its kind and score as
// given when not the usual ones), and its replay's file ("" when none was kept).
json RecordJson(const MatchRecord& record, const MatchRecords& records, std::string match = {},
                std::string score = {}) {
  return {{"date", record.date},
          {"match", match.empty() ? MatchKindText(record) : match},
          {"score", score.empty() ? ScoreText(record) : score},
          {"recentScore", RecentScoreText(record)},
          {"ending", EndingText(record.end)},
          {"time", DurationText(record.seconds)},
          {"frames", record.frames},
          {"replay", records.ReplayFile(record).string()}};
}

}  // namespace
}  // namespace korvane

using korvane::Game;
using korvane::ThePage;

extern "C" {

// The court picture, the ball sheets (n = 12..32) and the title banner, as RGBA, before
// korvane_create.
EMSCRIPTEN_KEEPALIVE void korvane_set_court_picture(int width, int height, const uint8_t* rgba) {
  ThePage().pictures.court = korvane::PictureAt(width, height, rgba);
}

EMSCRIPTEN_KEEPALIVE void korvane_set_ball_sheet(int size, int width, int height,
                                                 const uint8_t* rgba) {
  if (size < korvane::kSmallestBallSheet || size > korvane::kLargestBallSheet) return;
  ThePage().pictures.ballSheets[static_cast<size_t>(size - korvane::kSmallestBallSheet)] =
      korvane::PictureAt(width, height, rgba);
}

EMSCRIPTEN_KEEPALIVE void korvane_set_title_picture(int width, int height, const uint8_t* rgba) {
  ThePage().banner = korvane::PictureAt(width, height, rgba);
}

// Makes the game and starts it. A seed below 0 takes one from the clock and the browser's entropy.
EMSCRIPTEN_KEEPALIVE void korvane_create(double seed) {
  // emscripten's file system starts with a umask of 0777, which would make every new file
  // unreadable to the page's own scripts: the usual mask instead.
  ::umask(022);
  korvane::Page& page = ThePage();
  const uint64_t chosen =
      seed < 0 ? korvane::UniformRandom::ClockSeed() : static_cast<uint64_t>(seed);
  page.game = std::make_unique<korvane::PageGame>(
      std::move(page.pictures), std::move(page.banner),
      korvane::PageServices{page.effects, page.music, page.desktop, page.view},
      korvane::PageFolders{korvane::kProgramFolder, korvane::kConfigFolder,
                           korvane::UserRecordFolders()},
      chosen);
  page.game->Start();
}

EMSCRIPTEN_KEEPALIVE void korvane_advance(double nowMs) {
  Game().Advance(nowMs);
}

// The page's time (performance.now()) at which korvane_advance next has something to run, or
// Infinity while nothing is due.
EMSCRIPTEN_KEEPALIVE double korvane_next_due() {
  return Game().NextDueMs();
}

// The page's time (performance.now()) before a call from outside a frame; nothing due runs.
EMSCRIPTEN_KEEPALIVE void korvane_set_time(double nowMs) {
  Game().SetTime(nowMs);
}

// The keys of play the keyboard holds: the player's and the second person's beside them.
EMSCRIPTEN_KEEPALIVE void korvane_set_keys(int held, int secondHeld) {
  Game().SetKeys(static_cast<korvane::HeldKeys>(held), static_cast<korvane::HeldKeys>(secondHeld));
}

// Each pad's keys of play (korvane_pad_keys), the pads in the order they were plugged in: `count`
// of them, at most four (as many as the browser reports).
EMSCRIPTEN_KEEPALIVE void korvane_set_pad_keys(int count, int pad1, int pad2, int pad3, int pad4) {
  const int given[] = {pad1, pad2, pad3, pad4};
  std::vector<korvane::HeldKeys> pads;
  for (int pad = 0; pad < std::clamp(count, 0, 4); ++pad) {
    pads.push_back(static_cast<korvane::HeldKeys>(given[pad]));
  }
  Game().SetPadKeys(std::move(pads));
}

// The panel's controls as they stand.
EMSCRIPTEN_KEEPALIVE void korvane_set_panel(int scoreGame, int scoreLimit, int loopLimit,
                                            int step) {
  Game().SetPanelChoices({scoreGame != 0, static_cast<int16_t>(scoreLimit),
                          static_cast<int16_t>(loopLimit), static_cast<int16_t>(step)});
}

// A command by its name ("play", "stop", "speed.5", "pace.2"): the panel's buttons, the menus'
// items and the keys that stand for them. A name no command has, or a command the page carries
// out itself, does nothing.
EMSCRIPTEN_KEEPALIVE void korvane_run(const char* name) {
  if (const auto command = korvane::CommandNamed(name)) Game().Core().Run(*command);
}

// The page's view: full screen, and the court scaled to fit.
EMSCRIPTEN_KEEPALIVE void korvane_show_view(int fullScreen, int fitted) {
  Game().Core().ShowView({fullScreen != 0, fitted != 0});
}

EMSCRIPTEN_KEEPALIVE void korvane_message_closed() {
  Game().MessageClosed();
}

// A window of the page's own (the records, the manual) opened: the game holds as for a box, until
// korvane_message_closed.
EMSCRIPTEN_KEEPALIVE void korvane_hold_for_window() {
  Game().Core().HoldForWindow();
}

// Another tab of the page kept a change to the file at `path`, copied here by the page.
EMSCRIPTEN_KEEPALIVE void korvane_file_changed_elsewhere(const char* path) {
  Game().FileChangedElsewhere(path);
}

EMSCRIPTEN_KEEPALIVE void korvane_page_hidden() {
  Game().PageHidden();
}

// Plays the replay file at `path` of the page's file system, named `shownAs` (the player's own
// name for the file the page copied there; null or empty: its path) if it cannot be read; 1 when
// it started.
EMSCRIPTEN_KEEPALIVE int korvane_watch_replay_file(const char* path, const char* shownAs) {
  return Game().Core().WatchReplayFile(path, shownAs == nullptr ? "" : shownAs) ? 1 : 0;
}

// Plays the replay of a match link the page unpacked: its text as far as it unpacked and what was
// wrong with the link (a LinkFault's number); 1 when it started.
EMSCRIPTEN_KEEPALIVE int korvane_watch_link(const char* text, int fault) {
  const bool known = fault >= 0 && fault <= static_cast<int>(korvane::LinkFault::TooBig);
  const korvane::UnpackedLink link{
      text, known ? static_cast<korvane::LinkFault>(fault) : korvane::LinkFault::Damaged};
  return Game().Core().WatchLink(link) ? 1 : 0;
}

// The last match's replay as a file's text, or "" (korvane_last_error says why); valid until the
// next call.
EMSCRIPTEN_KEEPALIVE const char* korvane_last_replay() {
  std::string error;
  ThePage().text = Game().LastReplayText(error);
  if (ThePage().text.empty()) ThePage().text = "!" + error;
  return ThePage().text.c_str();
}

// The history and the personal bests as JSON: {bests: [...], recent: [...]}, the recent ones
// newest first, as many as the records window shows.
EMSCRIPTEN_KEEPALIVE const char* korvane_records() {
  const korvane::MatchRecords& records = Game().Core().Records();
  korvane::json bests = korvane::json::array();
  for (const auto& [kind, best] : korvane::PersonalBests(records.History())) {
    bests.push_back(korvane::RecordJson(best, records));
  }
  // The tour's: its best tour, then the best level against each opponent.
  const korvane::TourBests tour = korvane::TourBestsOf(records.History());
  if (tour.bestTour) {
    bests.push_back(korvane::RecordJson(*tour.bestTour, records,
                                        korvane::BestTourText(*tour.bestTour),
                                        korvane::TourScoreText(*tour.bestTour)));
  }
  for (const auto& [opponent, best] : tour.byOpponent) {
    bests.push_back(korvane::RecordJson(
        best, records, {}, korvane::ScoreText(best) + " " + korvane::EndingText(best.end)));
  }
  korvane::json recent = korvane::json::array();
  const auto& history = records.History();
  for (auto match = history.rbegin();
       match != history.rend() && recent.size() < korvane::kRecentMatchesShown; ++match) {
    recent.push_back(korvane::RecordJson(*match, records));
  }
  ThePage().text = korvane::json{{"bests", bests}, {"recent", recent}}.dump();
  return ThePage().text.c_str();
}

// What the page shows, as JSON (frontend/presentation/model_json.h); valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* korvane_model() {
  ThePage().text = korvane::PageModelJson();
  return ThePage().text.c_str();
}

// The pointer over the court at (x, y) of a view `width` x `height` showing the whole court, at
// (screenX, screenY) of the page; its buttons (1 left, 2 right).
EMSCRIPTEN_KEEPALIVE void korvane_pointer_at(double x, double y, double width, double height,
                                             double screenX, double screenY, int buttons) {
  korvane::PageGame& game = Game();
  game.PointerAt(korvane::CourtPointOnView(x, y, width, height), {screenX, screenY});
  game.Pointer().SetButtons({(buttons & 1) != 0, (buttons & 2) != 0});
}

// The mouse moved somewhere on the page but over the court during a match.
EMSCRIPTEN_KEEPALIVE void korvane_pointer_rests(double screenX, double screenY) {
  Game().PointerRests({screenX, screenY});
}

EMSCRIPTEN_KEEPALIVE void korvane_wheel(int eighthsOfDegree) {
  Game().Pointer().WheelTurned(eighthsOfDegree);
}

// A finger: 0 down, 1 moved, 2 up, at (x, y) of a view `width` x `height`.
EMSCRIPTEN_KEEPALIVE void korvane_touch(int what, double finger, double x, double y, double width,
                                        double height) {
  korvane::PointerSteering& pointer = Game().Pointer();
  const auto id = static_cast<int64_t>(finger);
  const korvane::CourtPoint court = korvane::CourtPointOnView(x, y, width, height);
  switch (what) {
    case 0:
      pointer.TouchDown(id, court);
      break;
    case 1:
      pointer.TouchMoved(id, court);
      break;
    default:
      pointer.TouchUp(id);
      break;
  }
}

// A finger on the steering pad: 0 down, 1 moved, 2 up, at (x, y) of the page, whose distance
// `sweep` crosses the court.
EMSCRIPTEN_KEEPALIVE void korvane_pad(int what, double finger, double x, double y, double sweep) {
  korvane::PageGame& game = Game();
  const auto id = static_cast<int64_t>(finger);
  switch (what) {
    case 0:
      game.PadDown(id, {x, y}, sweep);
      break;
    case 1:
      game.PadMoved(id, {x, y});
      break;
    default:
      game.Pointer().TouchUp(id);
      break;
  }
}

// The page lost the focus, or the system took the touches back.
EMSCRIPTEN_KEEPALIVE void korvane_release_pointer() {
  Game().Pointer().ReleaseAll();
}

// One game pad's keys of play, by the desktop's mapping: `buttons` has a bit each for the d-pad's
// left, right, up and down, A (south), B (east), the left and the right shoulder, in that order;
// the left stick's axes run from -32768 to 32767, y growing downwards.
EMSCRIPTEN_KEEPALIVE int korvane_pad_keys(int buttons, int stickX, int stickY) {
  const auto bit = [buttons](int at) { return (buttons & (1 << at)) != 0; };
  korvane::PadSnapshot pad;
  pad.dpadLeft = bit(0);
  pad.dpadRight = bit(1);
  pad.dpadUp = bit(2);
  pad.dpadDown = bit(3);
  pad.south = bit(4);
  pad.east = bit(5);
  pad.leftShoulder = bit(6);
  pad.rightShoulder = bit(7);
  pad.stickX = static_cast<int16_t>(std::clamp(stickX, -32768, 32767));
  pad.stickY = static_cast<int16_t>(std::clamp(stickY, -32768, 32767));
  const korvane::PadKeys keys = korvane::HeldKeysFor(pad);
  int held = 0;
  for (size_t key = 0; key < keys.size(); ++key) {
    if (keys[key]) held |= 1 << key;
  }
  return held;
}

EMSCRIPTEN_KEEPALIVE int korvane_running() {
  return Game().Running() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int korvane_paused() {
  return Game().Paused() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int korvane_watching() {
  return Game().Core().Watching() ? 1 : 0;
}

// The keys of play the keyboard and pads hold: the player's, and the second person's.
EMSCRIPTEN_KEEPALIVE int korvane_keys_held() {
  return Game().KeysHeld();
}

EMSCRIPTEN_KEEPALIVE int korvane_second_keys_held() {
  return Game().SecondKeysHeld();
}

EMSCRIPTEN_KEEPALIVE int korvane_in_pass() {
  return Game().InPass() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE double korvane_frames_played() {
  return static_cast<double>(Game().FramesPlayed());
}

// The player's paddle: 0 its centre's x, 1 its centre's y, 2 its width, 3 its smash charge, 4 its
// boost energy.
EMSCRIPTEN_KEEPALIVE int korvane_player(int field) {
  const korvane::Paddle& player = Game().State().player;
  switch (field) {
    case 0:
      return player.centerX;
    case 1:
      return player.centerY;
    case 2:
      return player.width;
    case 4:
      return player.boostEnergy;
    default:
      return player.smashCharge;
  }
}

// The view's RGBA bytes (640 x 480 x 4).
EMSCRIPTEN_KEEPALIVE const uint8_t* korvane_view_rgba() {
  return Game().Court().Rgba().data();
}

// Brings the view's RGBA bytes up to date where they changed; the number of boxes changed (0: the
// canvas keeps its picture).
EMSCRIPTEN_KEEPALIVE int korvane_take_changes() {
  return static_cast<int>(Game().Court().TakeChanges().size());
}

// The title banner's RGBA bytes (620 x 148 x 4) when it changed since the last call, else null;
// only the box korvane_banner_box gives is new.
EMSCRIPTEN_KEEPALIVE const uint8_t* korvane_take_banner() {
  korvane::Page& page = ThePage();
  const std::optional<korvane::Box> change = page.game->TakeBannerChange();
  if (!change) return nullptr;
  std::vector<uint8_t>& rgba = page.bannerRgba;
  const korvane::PixelSurface& banner = page.game->Banner();
  rgba.resize(static_cast<size_t>(banner.Width()) * static_cast<size_t>(banner.Height()) * 4);
  banner.CopyToRgba(*change, rgba);
  page.bannerBox = {change->left, change->top, change->right, change->bottom};
  return rgba.data();
}

// The box of the banner that changed at the last korvane_take_banner: left, top, right, bottom
// (right and bottom excluded).
EMSCRIPTEN_KEEPALIVE const int32_t* korvane_banner_box() {
  return ThePage().bannerBox.data();
}

}  // extern "C"
