// The window's precise single-shot timer for frame delays: a QTimer that calls back once.
#pragma once

#include <QTimer>
#include <functional>

#include "frontend/one_shot_timer.h"

namespace korvane {

class QtOneShotTimer final : public OneShotTimer {
 public:
  explicit QtOneShotTimer(std::function<void()> callback) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, std::move(callback));
  }
  void Start(int delayMs) override { timer_.start(delayMs); }
  void Stop() override { timer_.stop(); }

 private:
  QTimer timer_;
};

}  // namespace korvane
