// A single-shot timer that calls its owner back once after a delay: the clock the game runs by. The
// window's is a precise QTimer; the page's runs by its own clock.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace korvane {

class OneShotTimer {
 public:
  virtual ~OneShotTimer() = default;
  // Calls the owner back once after delayMs; starting again replaces a pending call.
  virtual void Start(int delayMs) = 0;
  virtual void Stop() = 0;
};

// Makes the single-shot timer that paces one of the game's loops ("pass" for the match, "title" for
// the title ball, "titleStart" and "status" for the title's start and the status line), calling
// `callback` when it fires.
using TimerFactory = std::function<std::unique_ptr<OneShotTimer>(std::string_view purpose,
                                                                 std::function<void()> callback)>;

}  // namespace korvane
