// Qt is told to leave window frames to the compositor exactly when a Wayland compositor that draws
// them answers, Qt may use Wayland and the player has not chosen otherwise. The compositor here is
// a small one of the test's own (libwayland-server in a thread) that offers the globals asked for.
#include "platform/desktop/wayland_session.h"

#include <gtest/gtest.h>
#include <wayland-server.h>

#include <QTemporaryDir>
#include <atomic>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace korvane {
namespace {

const wl_interface kDecorationManager = {"zxdg_decoration_manager_v1", 1, 0, nullptr, 0, nullptr};
const wl_interface kOtherGlobal = {"wl_compositor", 4, 0, nullptr, 0, nullptr};

void BindNothing(wl_client*, void*, uint32_t, uint32_t) {}

// A compositor that offers the given globals on a socket in a folder of its own, and answers until
// it is destroyed.
class FakeCompositor {
 public:
  explicit FakeCompositor(const std::vector<const wl_interface*>& globals) {
    display_ = wl_display_create();
    setenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit().constData(), 1);
    const char* socket = wl_display_add_socket_auto(display_);
    EXPECT_NE(socket, nullptr);
    setenv("WAYLAND_DISPLAY", socket ? socket : "none", 1);
    for (const wl_interface* global : globals) {
      wl_global_create(display_, global, global->version, nullptr, &BindNothing);
    }
    thread_ = std::thread([this] { Serve(); });
  }
  ~FakeCompositor() {
    stop_ = true;
    wl_display_terminate(display_);  // only wakes the loop below, from this thread
    thread_.join();
    wl_display_destroy(display_);
  }
  FakeCompositor(const FakeCompositor&) = delete;
  FakeCompositor& operator=(const FakeCompositor&) = delete;

 private:
  // wl_display_run would miss a stop asked for before it starts: this loop checks first.
  void Serve() {
    wl_event_loop* loop = wl_display_get_event_loop(display_);
    while (!stop_) {
      wl_display_flush_clients(display_);
      wl_event_loop_dispatch(loop, -1);
    }
  }

  QTemporaryDir runtime_;
  wl_display* display_ = nullptr;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Each test starts from an environment without the variables involved and gets the old one back.
class WaylandSessionTest : public ::testing::Test {
 protected:
  WaylandSessionTest() {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
  }
  ~WaylandSessionTest() override {
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
      if (saved_[i]) {
        setenv(kNames[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(kNames[i]);
      }
    }
  }

  static std::optional<std::string> FramesSetting() {
    const char* value = std::getenv("QT_WAYLAND_DISABLE_WINDOWDECORATION");
    return value ? std::optional<std::string>(value) : std::nullopt;
  }

  static constexpr const char* kNames[] = {"WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "QT_QPA_PLATFORM",
                                           "QT_WAYLAND_DISABLE_WINDOWDECORATION"};
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(WaylandSessionTest, ACompositorThatDrawsFramesKeepsQtFromDrawingThem) {
  FakeCompositor compositor({&kOtherGlobal, &kDecorationManager});
  EXPECT_TRUE(PrepareWaylandSession());
  EXPECT_EQ(FramesSetting(), "1");
}

TEST_F(WaylandSessionTest, QtAskedForWaylandByNameIsTreatedTheSame) {
  FakeCompositor compositor({&kDecorationManager});
  setenv("QT_QPA_PLATFORM", "wayland", 1);
  EXPECT_TRUE(PrepareWaylandSession());
  EXPECT_EQ(FramesSetting(), "1");
}

// Where Qt must draw the frames itself (GNOME, Weston) it keeps its OpenGL integration.
TEST_F(WaylandSessionTest, ACompositorWithoutFramesLeavesThemToQt) {
  FakeCompositor compositor({&kOtherGlobal});
  EXPECT_FALSE(PrepareWaylandSession());
  EXPECT_EQ(FramesSetting(), std::nullopt);
}

TEST_F(WaylandSessionTest, AnotherPlatformOrNoCompositorChangesNothing) {
  {
    FakeCompositor compositor({&kDecorationManager});
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    EXPECT_FALSE(PrepareWaylandSession());
    EXPECT_EQ(FramesSetting(), std::nullopt);
  }
  unsetenv("QT_QPA_PLATFORM");
  QTemporaryDir empty;
  setenv("XDG_RUNTIME_DIR", empty.path().toLocal8Bit().constData(), 1);
  setenv("WAYLAND_DISPLAY", "wayland-9", 1);
  EXPECT_FALSE(PrepareWaylandSession());
  EXPECT_EQ(FramesSetting(), std::nullopt);
}

TEST_F(WaylandSessionTest, ThePlayersOwnChoiceStands) {
  FakeCompositor compositor({&kDecorationManager});
  setenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "0", 1);
  EXPECT_FALSE(PrepareWaylandSession());
  EXPECT_EQ(FramesSetting(), "0");
}

}  // namespace
}  // namespace korvane
