// Everything the window uses from outside.
#include "frontend/window/window_services.h"

#include "frontend/window/qt_one_shot_timer.h"

namespace korvane {

std::unique_ptr<OneShotTimer> MakeTimer(const TimerFactory& factory, std::string_view purpose,
                                        std::function<void()> callback) {
  if (factory) return factory(purpose, std::move(callback));
  return std::make_unique<QtOneShotTimer>(std::move(callback));
}

}  // namespace korvane
