// The glue between the page's JavaScript and the game: the functions the page calls (korvane_*),
// and the page's services the game calls, an object the page gives as Module.page:
//   playEffect(name)                       start a sound effect now, cutting off the one playing
//   playSong(arrayBuffer), stopSong(), setSongGain(0..1)     the module player
//   showText(what, text)                   0 score line, 1 loop line, 2 status text, 3 notice
//   showMatchRunning(bool), showPaused(bool), showStatistics({playerScore, cpuScore, winner,
//   timeSpent})
//   filesChanged()                         the records' files changed: keep them in the browser
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/court_geometry.h"
#include "frontend/records/record_folders.h"
#include "platform/input/pad_keys.h"
#include "platform/random_generator.h"
#include "platform/web/page_game.h"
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
EM_JS(void, korvane_js_show_text, (int what, const char* text, int length), {
  Module.page.showText(what, UTF8ToString(text, length));
});
EM_JS(void, korvane_js_show_running, (int running), {
  Module.page.showMatchRunning(running !== 0);
});
EM_JS(void, korvane_js_show_paused, (int paused), {
  Module.page.showPaused(paused !== 0);
});
EM_JS(void, korvane_js_show_statistics, (const char* player, const char* cpu, const char* winner,
                                         const char* time), {
  Module.page.showStatistics({playerScore: UTF8ToString(player), cpuScore: UTF8ToString(cpu),
                              winner: UTF8ToString(winner), timeSpent: UTF8ToString(time)});
});
EM_JS(void, korvane_js_files_changed, (), {
  Module.page.filesChanged();
});
// clang-format on

namespace korvane {
namespace {

// The texts the page shows, by the number korvane_js_show_text passes.
enum class PageText : int { ScoreLine = 0, LoopLine = 1, StatusText = 2, Notice = 3 };

void ShowText(PageText what, const std::string& text) {
  korvane_js_show_text(static_cast<int>(what), text.data(), static_cast<int>(text.size()));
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

class ScriptPresenter final : public PagePresenter {
 public:
  void ShowScoreLine(const std::string& text) override { ShowText(PageText::ScoreLine, text); }
  void ShowLoopLine(const std::string& text) override { ShowText(PageText::LoopLine, text); }
  void ShowStatusText(const std::string& text) override { ShowText(PageText::StatusText, text); }
  void ShowMatchRunning(bool running) override { korvane_js_show_running(running ? 1 : 0); }
  void ShowPaused(bool paused) override { korvane_js_show_paused(paused ? 1 : 0); }
  void ShowStatistics(const MatchStatistics& statistics) override {
    korvane_js_show_statistics(statistics.playerScore.c_str(), statistics.cpuScore.c_str(),
                               statistics.winner.c_str(), statistics.timeSpent.c_str());
  }
  void ShowNotice(const std::string& text) override { ShowText(PageText::Notice, text); }
  void FilesChanged() override { korvane_js_files_changed(); }
};

// Everything the page's game lives on, made once.
struct Page {
  PageEffects effects;
  PageSongOutput songOutput;
  PageMusicLibrary music{songOutput};
  ScriptPresenter presenter;
  CourtPictures pictures;
  std::unique_ptr<PageGame> game;
  std::string optionsLine;
  std::vector<int32_t> changedBoxes;
};

Page& ThePage() {
  static Page page;
  return page;
}

Picture PictureAt(int width, int height, const uint8_t* rgba) {
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  return PictureFromRgba(width, height, std::span<const uint8_t>(rgba, bytes));
}

// Where the game's own folder (Music/) and the records live in the page's file system; the
// records' folder is kept in the browser's storage by the page.
constexpr const char* kProgramFolder = "/korvane";

}  // namespace
}  // namespace korvane

using korvane::ThePage;

extern "C" {

// The court picture and the ball sheets (n = 12..32), as RGBA, before korvane_create.
EMSCRIPTEN_KEEPALIVE void korvane_set_court_picture(int width, int height, const uint8_t* rgba) {
  ThePage().pictures.court = korvane::PictureAt(width, height, rgba);
}

EMSCRIPTEN_KEEPALIVE void korvane_set_ball_sheet(int size, int width, int height,
                                                 const uint8_t* rgba) {
  if (size < korvane::kSmallestBallSheet || size > korvane::kLargestBallSheet) return;
  ThePage().pictures.ballSheets[static_cast<size_t>(size - korvane::kSmallestBallSheet)] =
      korvane::PictureAt(width, height, rgba);
}

// Makes the game and starts it with the stored options and settings lines. A seed below 0 takes
// one from the clock and the browser's entropy.
EMSCRIPTEN_KEEPALIVE void korvane_create(double seed, const char* optionsLine,
                                         const char* settingsLine) {
  korvane::Page& page = ThePage();
  const uint64_t chosen =
      seed < 0 ? korvane::UniformRandom::ClockSeed() : static_cast<uint64_t>(seed);
  page.game = std::make_unique<korvane::PageGame>(
      std::move(page.pictures), korvane::PageServices{page.effects, page.music, page.presenter},
      korvane::kProgramFolder, korvane::UserRecordFolders(), chosen);
  page.game->Start(optionsLine, settingsLine);
}

EMSCRIPTEN_KEEPALIVE void korvane_advance(double nowMs) {
  ThePage().game->Advance(nowMs);
}

EMSCRIPTEN_KEEPALIVE void korvane_set_keys(int held) {
  ThePage().game->SetKeys(static_cast<korvane::HeldKeys>(held));
}

EMSCRIPTEN_KEEPALIVE void korvane_play() {
  ThePage().game->Play();
}

EMSCRIPTEN_KEEPALIVE void korvane_toggle_pause() {
  ThePage().game->TogglePause();
}

EMSCRIPTEN_KEEPALIVE void korvane_pause_if_playing() {
  ThePage().game->PauseIfPlaying();
}

EMSCRIPTEN_KEEPALIVE void korvane_stop() {
  ThePage().game->Stop();
}

EMSCRIPTEN_KEEPALIVE void korvane_random_song() {
  ThePage().game->RandomSong();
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
  return ThePage().game->Running() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int korvane_paused() {
  return ThePage().game->Paused() ? 1 : 0;
}

// The keys of play the next pass reads.
EMSCRIPTEN_KEEPALIVE int korvane_keys_held() {
  return ThePage().game->KeysHeld();
}

EMSCRIPTEN_KEEPALIVE int korvane_in_pass() {
  return ThePage().game->InPass() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE double korvane_frames_played() {
  return static_cast<double>(ThePage().game->FramesPlayed());
}

// The options file's line, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* korvane_options_line() {
  korvane::Page& page = ThePage();
  page.optionsLine = page.game->OptionsLine();
  return page.optionsLine.c_str();
}

// The view's RGBA bytes (640 x 480 x 4).
EMSCRIPTEN_KEEPALIVE const uint8_t* korvane_view_rgba() {
  return ThePage().game->Court().Rgba().data();
}

// Brings the view's RGBA bytes up to date and gives the boxes to repaint: the count, then four
// numbers each (left, top, right, bottom) from korvane_changed_boxes().
EMSCRIPTEN_KEEPALIVE int korvane_take_changes() {
  korvane::Page& page = ThePage();
  page.changedBoxes.clear();
  for (const korvane::Box& box : page.game->Court().TakeChanges()) {
    page.changedBoxes.insert(page.changedBoxes.end(), {box.left, box.top, box.right, box.bottom});
  }
  return static_cast<int>(page.changedBoxes.size() / 4);
}

EMSCRIPTEN_KEEPALIVE const int32_t* korvane_changed_boxes() {
  return ThePage().changedBoxes.data();
}

}  // extern "C"
