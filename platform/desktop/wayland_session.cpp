// Settings for Qt made before the application object exists, for a native Wayland session.
#include "platform/desktop/wayland_session.h"

#include <wayland-client.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace korvane {

namespace {

constexpr const char* kNoClientFrames = "QT_WAYLAND_DISABLE_WINDOWDECORATION";

bool QtMayUseWayland() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  return platform == nullptr || *platform == '\0' ||
         std::string_view(platform).find("wayland") != std::string_view::npos;
}

void NoteGlobal(void* framesByCompositor, wl_registry*, uint32_t, const char* interface, uint32_t) {
  if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0) {
    *static_cast<bool*>(framesByCompositor) = true;
  }
}

void IgnoreRemovedGlobal(void*, wl_registry*, uint32_t) {}

// Asks the compositor (WAYLAND_DISPLAY, as Qt would reach it) for its list of globals, in one
// round trip on a connection of its own.
bool CompositorDrawsFrames() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return false;
  bool framesByCompositor = false;
  static const wl_registry_listener listener{&NoteGlobal, &IgnoreRemovedGlobal};
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &listener, &framesByCompositor);
  const bool answered = wl_display_roundtrip(display) >= 0;
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return answered && framesByCompositor;
}

}  // namespace

bool PrepareWaylandSession() {
  if (std::getenv(kNoClientFrames) != nullptr || !QtMayUseWayland()) return false;
  if (!CompositorDrawsFrames()) return false;
  return setenv(kNoClientFrames, "1", 0) == 0;
}

}  // namespace korvane
