// The game's entry point: the services, the one match state and the main window.
#include <QApplication>
#include <QStyleFactory>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/match_state.h"
#include "engine/sound_effects.h"
#include "frontend/command_line.h"
#include "frontend/net/match_code.h"
#include "frontend/pointer/keys_with_pointer.h"
#include "frontend/pointer/pointer_steering.h"
#include "frontend/records/record_folders.h"
#include "frontend/test_sway_keys.h"
#include "frontend/window/game_window.h"
#include "frontend/window/window_keys.h"
#include "platform/audio/module_music_library.h"
#include "platform/audio/sdl_audio_output.h"
#include "platform/audio/shared_audio_output.h"
#include "platform/audio/wave_effect_player.h"
#include "platform/desktop/desktop_actions.h"
#include "platform/desktop/key_state_tracker.h"
#include "platform/desktop/program_folder.h"
#include "platform/desktop/program_identity.h"
#include "platform/desktop/safe_file.h"
#include "platform/desktop/session_end.h"
#include "platform/desktop/wayland_session.h"
#include "platform/input/combined_keyboard_state.h"
#include "platform/input/gamepad_input.h"
#include "platform/net/udp_network_gate.h"
#include "platform/random_generator.h"
#include "platform/tick_clock.h"

namespace {

// Answers --help and --version, a --replay without its file and a network match asked for
// wrongly (no port, no host, no or a bad --code), before any window exists, so
// they work without a display. The exit status when the program has answered.
std::optional<int> AnsweredInformationRequest(int argc, char** argv) {
  const auto choice =
      korvane::ClassifyCommandLine(std::vector<std::string_view>(argv + 1, argv + argc));
  switch (choice.request) {
    case korvane::CommandLineRequest::ShowUsage:
      std::fputs(korvane::UsageText("korvane").c_str(), stdout);
      return 0;
    case korvane::CommandLineRequest::ShowVersion:
      std::fputs(korvane::VersionText(korvane::ProgramVersion()).c_str(), stdout);
      return 0;
    case korvane::CommandLineRequest::ReplayWithoutFile:
      std::fputs("korvane: --replay needs the replay file to watch\n", stderr);
      std::fputs(korvane::UsageText("korvane").c_str(), stderr);
      return 2;
    case korvane::CommandLineRequest::JoinWithoutHost:
      std::fputs("korvane: --join needs the host to join, HOST or HOST:PORT\n", stderr);
      std::fputs(korvane::UsageText("korvane").c_str(), stderr);
      return 2;
    case korvane::CommandLineRequest::JoinWithoutCode:
      std::fputs("korvane: --join needs --code and the match code the host shows\n", stderr);
      std::fputs(korvane::UsageText("korvane").c_str(), stderr);
      return 2;
    case korvane::CommandLineRequest::HostBadPort:
      std::fputs("korvane: --host takes a port from 1 to 65535\n", stderr);
      std::fputs(korvane::UsageText("korvane").c_str(), stderr);
      return 2;
    default:
      break;
  }
  if (!choice.matchCode.empty() && !korvane::ReadMatchCode(choice.matchCode)) {
    std::fputs("korvane: --code takes the six digits the host shows, for example 042917\n", stderr);
    return 2;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = AnsweredInformationRequest(argc, argv)) return *status;
  korvane::PrepareWaylandSession();  // before Qt picks its platform
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Korvane"));
  QGuiApplication::setDesktopFileName(QString::fromUtf8(korvane::ApplicationId()));
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

  using namespace korvane;
  const GameFolders folders = ThisProgramsFolders();
  UniformRandom random(UniformRandom::ClockSeed());
  KeyStateTracker keyboard(PlayKeysOf(1));
  application.installEventFilter(&keyboard);
  KeyStateTracker secondKeyboard(PlayKeysOf(2));
  application.installEventFilter(&secondKeyboard);
  GamepadInput pads;
  CombinedKeyboardState keysAndPads(keyboard, pads);
  CombinedKeyboardState secondPlayer(secondKeyboard, pads.SecondPlayer());
  static MatchState state;  // the one match state of the run
  PointerSteering pointer;
  KeysWithPointer keys(keysAndPads, pointer, state.player);
  // One sound stream carries the music and the effects: the music opens it at its mix rate.
  SharedAudioOutput speakers(std::make_unique<SdlAudioOutput>());
  WaveEffectPlayer effects(folders.data, speakers.NewPart());
  SteadyTickClock clock;
  ModuleMusicLibrary music(speakers.NewPart());
  SystemDesktopActions desktop;
  QtMessagePresenter messages;
  DiskFileStore files;
  UdpNetworkGate network;

  const CommandLineChoice choice =
      ClassifyCommandLine(std::vector<std::string_view>(argv + 1, argv + argc));
  TestSwayKeys swayingKeys(keys, clock, choice.testSwayMs.value_or(0));
  WindowServices services{
      random,
      choice.testSwayMs ? static_cast<KeyboardState&>(swayingKeys) : keys,
      effects,
      clock,
      music,
      desktop,
      messages,
      files,
      [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); },
      folders.data,
      folders.config,
      // Read after the application has taken its own options out of argv.
      choice.gameLine,
      [&effects] { effects.Preload(sound::kAll); },
      {},
      UserConfigFolder() / "view.conf",
      &random,
      UserRecordFolders(),
      &pads,
      &pointer,
      &secondPlayer,
      &network,
      [&effects] { effects.CutEffect(); }};
  GameWindow window(state, std::move(services));
  messages.SetOwner(&window);
  // The end of the desktop session closes the game as Quit does: options kept, music stopped.
  SessionEndWatcher sessionEnd([&window](int) { window.RequestQuit(); });
  window.ShowAsRemembered();
  if (!choice.replayFile.empty()) window.WatchReplayFile(choice.replayFile);
  if (choice.testLoopGame) window.ChoosePanelSettings({false, 150, *choice.testLoopGame, 0});
  const std::optional<uint32_t> code = ReadMatchCode(choice.matchCode);
  if (choice.hostPort) window.HostNetworkMatch(*choice.hostPort, code);
  if (!choice.joinAddress.empty()) window.JoinNetworkMatch(choice.joinAddress, code.value_or(0));
  return application.exec();
}
