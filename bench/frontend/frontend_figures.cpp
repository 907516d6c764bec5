// Runs the real window for a few seconds and prints its figures: time to the first title frame,
// peak memory, CPU use on the title screen and in a match, and how the frame period strays.
//
// Usage: korvane-frontend-figures [game folder]   (run under a display, or
// QT_QPA_PLATFORM=offscreen; SDL_AUDIODRIVER=dummy keeps the music and effects off the speakers but
// still mixes them)
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>
#include <vector>

#include "frontend/window/main_window.h"
#include "frontend/window/qt_one_shot_timer.h"
#include "platform/audio/module_music_library.h"
#include "platform/audio/sdl_audio_output.h"
#include "platform/audio/wave_effect_player.h"
#include "platform/desktop/key_state_tracker.h"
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

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  using namespace korvane;
  const std::filesystem::path gameFolder = argc > 1 ? argv[1] : KORVANE_GAME_DIR;
  QTemporaryDir configFolder;  // the figures never touch the player's own options

  UniformRandom random(UniformRandom::ClockSeed());
  KeyStateTracker keys;
  WaveEffectPlayer effects(gameFolder, std::make_unique<SdlAudioOutput>());
  SteadyTickClock clock;
  ModuleMusicLibrary music(std::make_unique<SdlAudioOutput>());
  SystemDesktopActions desktop;
  QtMessagePresenter messages;
  frmMain* window = nullptr;
  TimedPassTimer passTimer([&window] { window->OnPassTimer(); });

  static MatchState state;
  WindowServices services{
      random,     keys,
      effects,    clock,
      music,      desktop,
      messages,   [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); },
      gameFolder, std::filesystem::path(configFolder.path().toStdString()),
      "",         &passTimer,
      nullptr};
  frmMain mainWindow(state, std::move(services));
  window = &mainWindow;
  mainWindow.show();

  // The first title frame: the title ball has moved from its start.
  QElapsedTimer guard;
  guard.start();
  while (!mainWindow.Title().Active() && guard.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  }
  const TitleBall start = mainWindow.Title().Ball();
  while (mainWindow.Title().Ball() == start && guard.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
  }
  std::printf("start to first title frame: %.1f ms\n", MillisecondsSince(kProgramStart));

  std::printf("CPU on the title screen (speed 5): %.1f %% of one core\n",
              CpuPercentWhileRunning(5000));

  mainWindow.optLGame->setChecked(true);
  mainWindow.ScrollL->setValue(12000);
  mainWindow.cmdPlay_Click();
  RunFor(500);
  passTimer.Reset();
  std::printf("CPU in a match at speed 5: %.1f %% of one core\n", CpuPercentWhileRunning(5000));

  std::printf("frame delay: real minus nominal (40 - 4 x speed ms), after each pass\n");
  for (int16_t speed : {int16_t{1}, int16_t{5}, int16_t{9}}) {
    mainWindow.mnuSpd_Click(speed);
    RunFor(200);
    passTimer.Reset();
    RunFor(4000);
    std::printf(
        "  speed %d: nominal %2d ms, %zu passes; late by mean %.3f ms, p95 %.3f ms, max %.3f ms; "
        "pass itself mean %.3f ms, max %.3f ms\n",
        speed, 40 - 4 * speed, passTimer.lateness.size(), Mean(passTimer.lateness),
        Percentile(passTimer.lateness, 0.95), Percentile(passTimer.lateness, 1.0),
        Mean(passTimer.passTime), Percentile(passTimer.passTime, 1.0));
  }
  mainWindow.mnuStop_Click();
  RunFor(200);

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak memory (max resident set): %.1f MiB\n",
              static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
