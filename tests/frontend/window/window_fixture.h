// The game's window on stand-in services, in a folder of its own, for the window tests.
#pragma once

#include <QAction>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "frontend/pointer/keys_with_pointer.h"
#include "frontend/pointer/pointer_steering.h"
#include "frontend/window/game_window.h"
#include "frontend/window/message_presenter.h"
#include "platform/desktop/safe_file.h"
#include "platform/input/combined_keyboard_state.h"
#include "tests/frontend/fakes.h"

namespace korvane::testing {

// Records every call as text, e.g. "Open 22050", "Load /x/Music/a.xm", "Volume 1 64".
class RecordingMusic final : public MusicLibrary {
 public:
  bool OpenOutput(int32_t rate) override {
    calls << QStringLiteral("Open %1").arg(rate);
    return opens;
  }
  int32_t LoadSong(const std::string& path) override {
    calls << QStringLiteral("Load ") + QString::fromStdString(path);
    return ++lastHandle;
  }
  void PlaySong(int32_t handle) override { calls << QStringLiteral("Play %1").arg(handle); }
  void StopSong(int32_t handle) override { calls << QStringLiteral("Stop %1").arg(handle); }
  void ReleaseSong(int32_t handle) override { calls << QStringLiteral("Free %1").arg(handle); }
  void SetSongVolume(int32_t handle, int32_t volume) override {
    calls << QStringLiteral("Volume %1 %2").arg(handle).arg(volume);
  }
  void CloseOutput() override { calls << QStringLiteral("Close"); }

  bool opens = true;
  int32_t lastHandle = 0;
  QStringList calls;
};

class RecordingDesktop final : public DesktopActions {
 public:
  bool OpenTextFile(const std::string& path) override {
    openedFiles << QString::fromStdString(path);
    return viewerFound;
  }
  bool OpenAddress(const std::string& address) override {
    addresses << QString::fromStdString(address);
    return addressOpens;
  }
  bool InternetReported() override { return online; }

  bool viewerFound = true;
  bool addressOpens = true;
  bool online = true;
  QStringList openedFiles;
  QStringList addresses;
};

struct ShownMessage {
  MessageIcon icon;
  QString title;
  QStringList lines;
};

class RecordingMessages final : public MessagePresenter {
 public:
  void Show(MessageIcon icon, const QString& title, const QStringList& lines) override {
    shown.push_back({icon, title, lines});
    if (whileShown) whileShown();
  }
  std::vector<ShownMessage> shown;
  std::function<void()> whileShown;  // runs while the box is open
};

// Owns the services and the window; the folder holds the window's pictures, all black, and nothing
// else until a test puts files there.
class WindowFixture {
 public:
  explicit WindowFixture(const QString& folderName = QStringLiteral("game"));

  // Makes the window (which starts up) with the given command line.
  GameWindow& Open(const std::string& commandLine = "");

  // A control of the window by its object name; the test fails at once without it.
  template <typename Control>
  Control* Find(const char* name) const {
    auto* control = window->findChild<Control*>(QString::fromLatin1(name));
    if (control == nullptr) qFatal("no control %s", name);
    return control;
  }
  QAction* Item(const char* name) const { return Find<QAction>(name); }
  // An item of an Options submenu by its value: Numbered("speed", 9) is "speedItem9".
  QAction* Numbered(const char* menu, int value) const;
  // The text a label of the window shows.
  QString LabelText(const char* label) const;
  // The panel set for a loop game of `loops` loops.
  void ChooseLoopGame(int loops) const;
  // Clicks a button of the panel as the mouse would.
  void Click(const char* button) const;
  // A tick of one of the window's own interval timers ("padTimer").
  void Tick(const char* timer) const;

  // The frame-delay timers of the match ("pass") and of the title ball ("title"), the timer that
  // starts the title ball between matches ("titleStart") and the status line's ("status").
  ManualTimer& PassTimer() { return *timers.at("pass"); }
  ManualTimer& TitleTimer() { return *timers.at("title"); }
  ManualTimer& TitleStartTimer() { return *timers.at("titleStart"); }
  ManualTimer& StatusTimer() { return *timers.at("status"); }
  // Fires the pass timer until the match has ended; false if it did not end within `limit` passes.
  bool RunMatchToEnd(int limit = 100000);
  // Quits between matches as the player would, and lets the title ball close the window; false if
  // the window did not shut down.
  bool Quit();

  // What the court view shows.
  const QImage& CourtImage() const;

  std::filesystem::path Folder() const { return folder; }
  void WriteFile(const std::string& name, const std::string& content) const;
  std::optional<std::string> ReadFile(const std::string& name) const;

  QTemporaryDir temporary;
  std::filesystem::path folder;
  MatchState state;
  HeldKeys keys;
  LenientRandom random;
  RecordingEffects effects;
  FakeClock clock;
  RecordingMusic music;
  RecordingDesktop desktop;
  RecordingMessages messages;
  DiskFileStore files;
  std::map<std::string, ManualTimer*, std::less<>> timers;
  std::vector<int> waits;
  int effectLoads = 0;
  std::function<void()> onLoadEffects;  // runs when start-up loads the effects
  // Set before Open to play with game pads: the keys then count the pads' too.
  GamepadInput* pads = nullptr;
  std::unique_ptr<CombinedKeyboardState> keysAndPads;
  // The second player's keys beside the player, with the second player's pad when there are pads.
  HeldKeys secondKeys;
  std::unique_ptr<CombinedKeyboardState> secondKeysAndPad;
  // Set before Open to play across a network.
  NetworkGate* network = nullptr;
  // The mouse and the fingers over the court, as in the game: their keys join the others'.
  PointerSteering pointer;
  std::unique_ptr<KeysWithPointer> keysWithPointer;
  std::unique_ptr<GameWindow> window;
};

}  // namespace korvane::testing
