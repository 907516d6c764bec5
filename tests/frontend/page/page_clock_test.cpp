// The page's timers: passes keep their pace whatever the display's refresh rate, a page that fell
// far behind drops the missed time instead of racing, and a flash holds the next pass.
#include "frontend/page/page_clock.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

// A timer that starts itself again after each call, as the match driver does after a pass.
struct RepeatingTimer {
  explicit RepeatingTimer(int delayMs)
      : delay(delayMs), timer(clock, [this] {
          ++calls;
          timer.Start(delay);
        }) {}

  // The page draws `rate` times a second for `seconds`, running what is due each time.
  void Run(double rate, double seconds) {
    const double start = clock.Now();
    const auto frames = static_cast<int>(seconds * rate);
    for (int frame = 1; frame <= frames; ++frame) {
      clock.Set(start + frame * 1000.0 / rate);
      timer.RunDue();
    }
  }

  int delay;
  PageClock clock;
  PageTimer timer;
  int calls = 0;
};

TEST(PageTimer, KeepsThePaceOfPassesWhateverTheRefreshRate) {
  struct Case {
    double rate;
    int speed;
  };
  const Case cases[] = {{60, 5}, {120, 5}, {144, 5}, {30, 5}, {60, 9}, {144, 9}, {60, 1}, {75, 3}};
  for (const Case& c : cases) {
    const int delay = 40 - 4 * c.speed;
    RepeatingTimer passes(delay);
    passes.timer.Start(0);
    passes.Run(c.rate, 60);
    // One pass at the start, then one every delay: 3001 in 60 s at speed 5.
    const int expected = 60000 / delay + 1;
    EXPECT_NEAR(passes.calls, expected, 1) << c.rate << " Hz, speed " << c.speed;
  }
}

TEST(PageTimer, DropsTheTimeOfAPageThatFellFarBehind) {
  struct Case {
    double lagMs;
    int callsCaughtUp;
  };
  // 20 ms passes: a lag within the limit is caught up pass by pass, a longer one is dropped.
  const Case cases[] = {{60, 4}, {100, 6}, {5000, 1}, {101, 1}};
  for (const Case& c : cases) {
    RepeatingTimer passes(20);
    passes.timer.Start(0);
    passes.timer.RunDue();
    const int before = passes.calls;
    passes.clock.Set(20 + c.lagMs);
    passes.timer.RunDue();
    EXPECT_EQ(passes.calls - before, c.callsCaughtUp) << c.lagMs;
    // After a drop the pace starts again from the time of the call.
    passes.Run(50, 1);
    EXPECT_NEAR(passes.calls - before, c.callsCaughtUp + 50, 1) << c.lagMs;
  }
}

TEST(PageTimer, CountsAStartFromTheCallItIsMadeIn) {
  PageClock clock;
  std::vector<double> startedAt;
  PageTimer* self = nullptr;
  PageTimer timer(clock, [&] {
    startedAt.push_back(self->CallTime());
    if (startedAt.size() == 1) self->AddToCallTime(300);  // a flash in the first call
    self->Start(20);
  });
  self = &timer;
  clock.Set(1000);
  timer.Start(0);  // outside a call: from now
  EXPECT_FALSE(timer.InCall());
  timer.RunDue();
  EXPECT_EQ(timer.DueAt(), 1000 + 300 + 20);
  clock.Set(1319);
  timer.RunDue();
  EXPECT_EQ(startedAt.size(), 1u);
  clock.Set(1325);  // late by 5 ms: the next is still due 20 ms after 1320
  timer.RunDue();
  EXPECT_EQ(startedAt, (std::vector<double>{1000, 1320}));
  EXPECT_EQ(timer.DueAt(), 1340);
  timer.Stop();
  clock.Set(5000);
  timer.RunDue();
  EXPECT_EQ(startedAt.size(), 2u);
}

TEST(PageClock, TickCountIsTheWholeMilliseconds) {
  PageClock clock;
  const std::pair<double, uint32_t> cases[] = {{0, 0},  {19.999, 19},      {123456.7, 123456},
                                               {-5, 0}, {4294967296.5, 0}, {4294967297.0, 1}};
  for (const auto& [now, tick] : cases) {
    clock.Set(now);
    EXPECT_EQ(clock.TickCount(), tick) << now;
  }
}

}  // namespace
}  // namespace korvane
