// A frmMain on stand-in services, in a folder of its own, for the window tests.
#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

#include "frontend/window/main_window.h"
#include "tests/frontend/fakes.h"

namespace korvane::testing {

// Records every call as text, e.g. "Init 22050 11 0", "Load /x/Music/a.xm", "Volume 1 64".
class RecordingMusic final : public MusicLibrary {
 public:
  uint8_t FSOUND_Init(int32_t rate, int32_t channels, int32_t flags) override {
    calls << QStringLiteral("Init %1 %2 %3").arg(rate).arg(channels).arg(flags);
    return initResult;
  }
  int32_t FMUSIC_LoadSong(const std::string& path) override {
    calls << QStringLiteral("Load ") + QString::fromStdString(path);
    return ++lastHandle;
  }
  void FMUSIC_PlaySong(int32_t handle) override { calls << QStringLiteral("Play %1").arg(handle); }
  void FMUSIC_StopSong(int32_t handle) override { calls << QStringLiteral("Stop %1").arg(handle); }
  void FMUSIC_FreeSong(int32_t handle) override { calls << QStringLiteral("Free %1").arg(handle); }
  void FMUSIC_SetMasterVolume(int32_t handle, int32_t volume) override {
    calls << QStringLiteral("Volume %1 %2").arg(handle).arg(volume);
  }
  void FSOUND_Close() override { calls << QStringLiteral("Close"); }

  uint8_t initResult = 1;
  int32_t lastHandle = 0;
  QStringList calls;
};

class RecordingDesktop final : public DesktopActions {
 public:
  bool OpenTextFile(const QString& path) override {
    openedFiles << path;
    return viewerFound;
  }
  void OpenAddress(const QString& address) override { addresses << address; }
  bool InternetReported() override { return online; }

  bool viewerFound = true;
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

// Owns the services and the window; the folder holds nothing until a test puts files there.
class WindowFixture {
 public:
  explicit WindowFixture(const QString& folderName = QStringLiteral("game"));

  // Makes the window (which runs Form_Load) with the given command line.
  frmMain& Open(const std::string& commandLine = "");

  std::filesystem::path Folder() const { return folder; }
  void WriteFile(const std::string& name, const std::string& content) const;
  std::optional<std::string> ReadFile(const std::string& name) const;

  // Fires the pass timer until the match has ended; false if it did not end within `limit` passes.
  bool RunMatchToEnd(int limit = 100000);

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
  ManualTimer passTimer;
  ManualTimer titleTimer;
  std::vector<int> waits;
  std::unique_ptr<frmMain> window;
};

}  // namespace korvane::testing
