// The pictures the window loads from the program's folder at start-up.
#pragma once

#include <QIcon>
#include <QImage>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/court_rendering.h"
#include "engine/opponents.h"
#include "platform/surface/image_surface.h"

namespace korvane {

struct GamePictures {
  // The back buffer, 640 x 480, with the court picture as its background (black without it).
  std::unique_ptr<ImageSurface> courtBuffer;
  // The title banner's surface, 620 x 148, with the banner as its background.
  std::unique_ptr<ImageSurface> titleBanner;
  // Ball sprite sheet n at index n - 12; null where the picture could not be loaded.
  std::array<std::unique_ptr<ImageSurface>, kBallSheetCount> ballSheets;
  QImage pauseBanner;  // null without the picture
  QIcon icon;          // null without the picture
  // The tour's card of each opponent, 1 at index 0; null where the picture could not be loaded.
  std::array<QImage, kOpponentCount> tourCards;
  // The picture files that are missing or could not be read, by their path.
  std::vector<std::string> unreadable;

  // The title ball's sheet (size 32), or null.
  const ImageSurface* TitleBallSheet() const { return ballSheets.back().get(); }
  // The back buffer and the ball sheets that a frame is drawn with; the view is the caller's.
  CourtSurfaces Court() const;
};

GamePictures LoadGamePictures(const std::filesystem::path& folder);

}  // namespace korvane
