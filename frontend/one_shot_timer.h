// A single-shot timer that calls its owner back once after a delay; the window's is a precise
// QTimer.
#pragma once

namespace korvane {

class OneShotTimer {
 public:
  virtual ~OneShotTimer() = default;
  // Calls the owner back once after delayMs; starting again replaces a pending call.
  virtual void Start(int delayMs) = 0;
  virtual void Stop() = 0;
};

}  // namespace korvane
