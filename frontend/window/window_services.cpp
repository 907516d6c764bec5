// Everything the window uses from outside.
#include "frontend/window/window_services.h"

#include "frontend/window/qt_one_shot_timer.h"

namespace korvane {

TimerFactory WindowTimers(TimerFactory factory) {
  if (factory) return factory;
  return [](std::string_view, std::function<void()> callback) -> std::unique_ptr<OneShotTimer> {
    return std::make_unique<QtOneShotTimer>(std::move(callback));
  };
}

}  // namespace korvane
