// The game's entry point: the services, the one match state and the main window.
#include <QApplication>
#include <QScreen>
#include <QStyleFactory>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/match_state.h"
#include "frontend/command_line.h"
#include "frontend/window/main_window.h"
#include "platform/audio/module_music_library.h"
#include "platform/audio/sdl_audio_output.h"
#include "platform/audio/wave_effect_player.h"
#include "platform/desktop/key_state_tracker.h"
#include "platform/desktop/program_folder.h"
#include "platform/desktop/wayland_session.h"
#include "platform/random_generator.h"
#include "platform/tick_clock.h"

namespace {

// Answers --help and --version before any window exists, so they work without a display.
// Returns true when the program has answered and should exit.
bool AnsweredInformationRequest(int argc, char** argv) {
  const auto choice =
      korvane::ClassifyCommandLine(std::vector<std::string_view>(argv + 1, argv + argc));
  if (choice.request == korvane::CommandLineRequest::ShowUsage) {
    std::fputs(korvane::UsageText("korvane").c_str(), stdout);
    return true;
  }
  if (choice.request == korvane::CommandLineRequest::ShowVersion) {
    std::fputs(korvane::VersionText().c_str(), stdout);
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (AnsweredInformationRequest(argc, argv)) return 0;
  korvane::PrepareWaylandSession();  // before Qt picks its platform
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Korvane"));
  QGuiApplication::setDesktopFileName(QStringLiteral("org.example.brindle.Korvane"));
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

  using namespace korvane;
  const auto programFolder = ProgramFolder();
  UniformRandom random(UniformRandom::ClockSeed());
  KeyStateTracker keys;
  application.installEventFilter(&keys);
  WaveEffectPlayer effects(programFolder, std::make_unique<SdlAudioOutput>());
  SteadyTickClock clock;
  ModuleMusicLibrary music(std::make_unique<SdlAudioOutput>());
  SystemDesktopActions desktop;
  QtMessagePresenter messages;

  static MatchState state;  // the one match state of the run
  WindowServices services{
      random,
      keys,
      effects,
      clock,
      music,
      desktop,
      messages,
      [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); },
      programFolder,
      ConfigFolder(programFolder),
      // Read after the application has taken its own options out of argv.
      JoinArguments(std::vector<std::string_view>(argv + 1, argv + argc))};
  frmMain window(state, std::move(services));
  messages.SetOwner(&window);
  window.adjustSize();
  window.move(window.screen()->availableGeometry().center() - window.rect().center());
  window.show();
  return application.exec();
}
