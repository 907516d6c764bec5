// Runs the real window for a few seconds and prints its figures: time to the first title frame,
// peak memory, CPU use on the title screen and in a match, and how the frame period strays.
//
// Usage: korvane-frontend-figures [game folder]   (run under a display, or
// QT_QPA_PLATFORM=offscreen; SDL_AUDIODRIVER=dummy keeps the music and effects off the speakers but
// still mixes them)
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>
#include <vector>

#include "engine/match_loop.h"
#include "engine/sound_effects.h"
#include "frontend/window/game_window.h"
#include "frontend/window/qt_one_shot_timer.h"
#include "frontend/window/scaled_stage.h"
#include "frontend/window/window_keys.h"
#include "platform/audio/module_music_library.h"
#include "platform/audio/sdl_audio_output.h"
#include "platform/audio/shared_audio_output.h"
#include "platform/audio/wave_effect_player.h"
#include "platform/desktop/desktop_actions.h"
#include "platform/desktop/key_state_tracker.h"
#include "platform/desktop/safe_file.h"
#include "platform/random_generator.h"
#include "platform/tick_clock.h"

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point kProgramStart = Clock::now();

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Lets the window run on its own for a while (the window's own event loop, nothing else).
void RunFor(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

// CPU time used per wall-clock time over a stretch of running, in percent of one core.
double CpuPercentWhileRunning(int milliseconds) {
  const double cpuBefore = ProcessCpuSeconds();
  const auto wallBefore = Clock::now();
  RunFor(milliseconds);
  return 100.0 * (ProcessCpuSeconds() - cpuBefore) / (MillisecondsSince(wallBefore) / 1000.0);
}

// The pass timer, timed: how long after its nominal delay each pass really starts, and how long
// each pass itself takes.
class TimedPassTimer final : public korvane::OneShotTimer {
 public:
  explicit TimedPassTimer(std::function<void()> callback)
      : timer_([this, callback = std::move(callback)] {
          const auto fired = Clock::now();
          if (armed_) {
            lateness.push_back(std::chrono::duration<double, std::milli>(fired - started_).count() -
                               requested_);
          }
          callback();
          passTime.push_back(MillisecondsSince(fired));
        }) {}

  void Start(int delayMs) override {
    started_ = Clock::now();
    requested_ = delayMs;
    armed_ = delayMs > 0;
    timer_.Start(delayMs);
  }
  void Stop() override { timer_.Stop(); }

  void Reset() {
    lateness.clear();
    passTime.clear();
  }

  std::vector<double> lateness;  // real delay - nominal delay, ms
  std::vector<double> passTime;  // the pass's own time, ms

 private:
  korvane::QtOneShotTimer timer_;
  Clock::time_point started_;
  int requested_ = 0;
  bool armed_ = false;
};

// Times every effect started and notes the pass each one fell in.
class TimedEffects final : public korvane::EffectPlayer {
 public:
  explicit TimedEffects(korvane::EffectPlayer& inner) : inner_(inner) {}
  void PlayEffect(std::string_view name) override {
    const auto start = Clock::now();
    inner_.PlayEffect(name);
    callTimes.push_back(MillisecondsSince(start));
    names.emplace_back(name);
    passOfCall.push_back(passes != nullptr ? passes->passTime.size() : 0);
  }
  void Reset() {
    callTimes.clear();
    names.clear();
    passOfCall.clear();
  }

  std::vector<double> callTimes;
  std::vector<std::string> names;
  std::vector<std::size_t> passOfCall;
  const TimedPassTimer* passes = nullptr;  // the pass each effect falls in

 private:
  korvane::EffectPlayer& inner_;
};

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
  return values[index];
}

double Mean(const std::vector<double>& values) {
  if (values.empty()) return 0;
  double sum = 0;
  for (double value : values) sum += value;
  return sum / static_cast<double>(values.size());
}

// A control of the window by its object name.
template <typename Control>
Control* Find(const QWidget& window, const char* name) {
  auto* control = window.findChild<Control*>(QString::fromLatin1(name));
  if (control == nullptr) qFatal("no control %s", name);
  return control;
}

void PlayLongLoopGame(const QWidget& window) {
  Find<QRadioButton>(window, "loopGameButton")->setChecked(true);
  Find<QScrollBar>(window, "loopLimitBar")->setValue(12000);
  Find<QPushButton>(window, "playButton")->click();
}

void Choose(const QWidget& window, const char* item) {
  Find<QAction>(window, item)->trigger();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  using namespace korvane;
  const std::filesystem::path gameFolder = argc > 1 ? argv[1] : KORVANE_GAME_DIR;
  QTemporaryDir configFolder;  // the figures never touch the player's own options

  UniformRandom random(UniformRandom::ClockSeed());
  KeyStateTracker keys(PlayKeysOf(1));
  SharedAudioOutput speakers(std::make_unique<SdlAudioOutput>());
  WaveEffectPlayer waveEffects(gameFolder, speakers.NewPart());
  TimedEffects effects(waveEffects);
  SteadyTickClock clock;
  ModuleMusicLibrary music(speakers.NewPart());
  SystemDesktopActions desktop;
  QtMessagePresenter messages;
  DiskFileStore files;
  TimedPassTimer* passTimer = nullptr;

  const std::filesystem::path config = configFolder.path().toStdString();
  static MatchState state;
  WindowServices services{
      random,
      keys,
      effects,
      clock,
      music,
      desktop,
      messages,
      files,
      [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); },
      gameFolder,
      config,
      "",
      [&waveEffects] { waveEffects.Preload(sound::kAll); },
      [&passTimer](std::string_view purpose,
                   std::function<void()> callback) -> std::unique_ptr<OneShotTimer> {
        if (purpose != "pass") return std::make_unique<QtOneShotTimer>(std::move(callback));
        auto timer = std::make_unique<TimedPassTimer>(std::move(callback));
        passTimer = timer.get();
        return timer;
      },
      config / "view.conf",
      &random,
      {config / "history.jsonl", config / "replays", config / "tour-progress.txt"}};
  GameWindow window(state, std::move(services));
  effects.passes = passTimer;
  window.ShowAsRemembered();
  const TitleAnimator& title = window.Game().Title();

  // The first title frame: the title ball has moved from its start.
  QElapsedTimer guard;
  guard.start();
  while (!title.Active() && guard.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  }
  const TitleBall start = title.Ball();
  while (title.Ball() == start && guard.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
  }
  std::printf("start to first title frame: %.1f ms\n", MillisecondsSince(kProgramStart));

  // A match started at once: the first play of each effect in it is the program's first, unless the
  // title ball has bounced already (said below).
  std::printf("effects played before the first match: %zu\n", effects.names.size());
  effects.Reset();
  PlayLongLoopGame(window);
  QElapsedTimer coldGuard;
  coldGuard.start();
  while (effects.names.size() < 3 && coldGuard.elapsed() < 30000) RunFor(50);
  Choose(window, "stopItem");
  RunFor(200);
  std::printf("first play of each effect in a match started at once:\n");
  std::vector<std::string> firstNames;
  for (std::size_t i = 0; i < effects.names.size(); ++i) {
    if (std::find(firstNames.begin(), firstNames.end(), effects.names[i]) != firstNames.end()) {
      continue;
    }
    firstNames.push_back(effects.names[i]);
    const std::size_t pass = effects.passOfCall[i];
    std::printf("  %-8s in pass %4zu: the effect call %.3f ms, that pass %.3f ms\n",
                effects.names[i].c_str(), pass, effects.callTimes[i],
                pass < passTimer->passTime.size() ? passTimer->passTime[pass] : 0.0);
  }
  std::vector<double> quietPasses;
  for (std::size_t pass = 0; pass < passTimer->passTime.size(); ++pass) {
    if (std::find(effects.passOfCall.begin(), effects.passOfCall.end(), pass) ==
        effects.passOfCall.end()) {
      quietPasses.push_back(passTimer->passTime[pass]);
    }
  }
  std::printf("  passes without an effect: median %.3f ms, max %.3f ms\n",
              Percentile(quietPasses, 0.5), Percentile(quietPasses, 1.0));
  RunFor(500);

  std::printf("CPU on the title screen (speed 5): %.1f %% of one core\n",
              CpuPercentWhileRunning(5000));

  PlayLongLoopGame(window);
  RunFor(500);
  passTimer->Reset();
  std::printf("CPU in a match at speed 5: %.1f %% of one core\n", CpuPercentWhileRunning(5000));

  // The same match filling the screen: full screen where the desktop allows it, else a window of
  // the screen's size (a bare X server has no window manager to make a window full screen).
  const QRect screenArea = window.screen()->geometry();
  window.showFullScreen();
  RunFor(500);
  if (window.size() != screenArea.size()) {
    window.setGeometry(screenArea);
    RunFor(500);
  }
  std::printf(
      "CPU in a match filling the %d x %d screen (%s, court at %.3gx): %.1f %% of one core\n",
      screenArea.width(), screenArea.height(),
      window.isFullScreen() ? "full screen" : "a window that size",
      window.findChild<ScaledStage*>()->Scale(), CpuPercentWhileRunning(5000));
  window.showNormal();
  window.resize(window.sizeHint());
  RunFor(500);

  std::printf("frame delay: real minus nominal (40 - 4 x speed ms), after each pass\n");
  for (int speed : {1, 5, 9}) {
    Choose(window, QStringLiteral("speedItem%1").arg(speed).toLatin1().constData());
    RunFor(200);
    passTimer->Reset();
    RunFor(4000);
    std::printf(
        "  speed %d: nominal %2d ms, %zu passes; late by mean %.3f ms, p95 %.3f ms, max %.3f ms; "
        "pass itself mean %.3f ms, max %.3f ms\n",
        speed, FrameDelayMs(speed), passTimer->lateness.size(), Mean(passTimer->lateness),
        Percentile(passTimer->lateness, 0.95), Percentile(passTimer->lateness, 1.0),
        Mean(passTimer->passTime), Percentile(passTimer->passTime, 1.0));
  }
  Choose(window, "stopItem");
  RunFor(200);

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak memory (max resident set): %.1f MiB\n",
              static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
