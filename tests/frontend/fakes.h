// Stand-ins for the front-end tests: lenient draws, a hand-fired timer and background work the test
// runs, beside the engine's own stand-ins for keys, sounds and clock.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services.h"
#include "frontend/background_work.h"
#include "frontend/one_shot_timer.h"
#include "tests/engine/service_fakes.h"

namespace korvane::testing {

// Plays back the given draws, then 0.5 forever: for tests that do not count the draws.
class LenientRandom final : public RandomSource {
 public:
  explicit LenientRandom(std::deque<double> draws = {}) : draws_(std::move(draws)) {}
  double NextUniform() override {
    if (draws_.empty()) return 0.5;
    const double value = draws_.front();
    draws_.pop_front();
    return value;
  }

 private:
  std::deque<double> draws_;
};

// Remembers the delay it was started with; the test fires it by hand.
class ManualTimer final : public OneShotTimer {
 public:
  explicit ManualTimer(std::function<void()> callback = {}) : callback_(std::move(callback)) {}
  void Start(int delayMs) override {
    active = true;
    lastDelayMs = delayMs;
    delays.push_back(delayMs);
  }
  void Stop() override { active = false; }
  // Fires as the timer would: it is no longer active, and the owner's callback runs.
  void Fire() {
    active = false;
    if (callback_) callback_();
  }
  bool active = false;
  int lastDelayMs = -1;
  std::vector<int> delays;

 private:
  std::function<void()> callback_;
};

// Holds the jobs until the test runs them, as a busy disk would; with `atOnce` it runs each job
// as it comes.
class HeldWork final : public BackgroundWork {
 public:
  explicit HeldWork(bool atOnce = false) : atOnce_(atOnce) {}
  void Run(std::function<void()> work, std::function<void()> done) override {
    jobs_.push_back({std::move(work), std::move(done)});
    if (atOnce_) RunAll();
  }
  void Finish() override {
    for (Job& job : jobs_) {
      if (job.work) std::exchange(job.work, nullptr)();
    }
    ++finishes;
  }
  // Every job's work, then its end, in order.
  void RunAll() {
    while (!jobs_.empty()) {
      Job job = std::move(jobs_.front());
      jobs_.pop_front();
      if (job.work) job.work();
      job.done();
    }
  }
  std::size_t Waiting() const { return jobs_.size(); }
  int finishes = 0;

 private:
  struct Job {
    std::function<void()> work;
    std::function<void()> done;
  };
  bool atOnce_;
  std::deque<Job> jobs_;
};

}  // namespace korvane::testing
