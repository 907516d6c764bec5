// How the player last had the window: the scale mode, full screen or not, maximized or not, and
// the size of the normal window. Kept in a file of its own in the user's configuration folder,
// never in the game's options or settings files.
#pragma once

#include <QSize>
#include <filesystem>

#include "frontend/window/stage_scale.h"

namespace korvane {

struct ViewSettings {
  ScaleMode scaleMode = ScaleMode::WholeFactor;
  bool fullScreen = false;
  bool maximized = false;
  QSize normalSize;  // invalid: the window's own size at 1x

  friend bool operator==(const ViewSettings&, const ViewSettings&) = default;
};

// The settings in the file; the defaults for anything missing or unreadable.
ViewSettings ReadViewSettings(const std::filesystem::path& file);

// False when the file could not be written.
bool WriteViewSettings(const std::filesystem::path& file, const ViewSettings& settings);

}  // namespace korvane
