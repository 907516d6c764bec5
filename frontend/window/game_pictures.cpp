// The pictures the window loads from the program's folder at start-up.
#include "frontend/window/game_pictures.h"

#include "engine/court_geometry.h"
#include "frontend/window/asset_names.h"

namespace korvane {

namespace {

constexpr int kTitleWidth = 620;
constexpr int kTitleHeight = 148;

// Reads one picture; a file that cannot be read is noted and gives a null image.
QImage Load(const std::filesystem::path& folder, const QString& name, GamePictures& pictures) {
  const std::string path = (folder / name.toStdString()).string();
  const QImage picture = ImageSurface::LoadPicture(QString::fromStdString(path));
  if (picture.isNull()) pictures.unreadable.push_back(path);
  return picture;
}

// A surface with the picture as its background, or a blank one of the expected size without it.
std::unique_ptr<ImageSurface> SurfaceFor(const QImage& picture, int width, int height) {
  if (picture.isNull()) return std::make_unique<ImageSurface>(width, height);
  return std::make_unique<ImageSurface>(picture);
}

}  // namespace

CourtSurfaces GamePictures::Court() const {
  CourtSurfaces surfaces;
  surfaces.buffer = courtBuffer.get();
  for (std::size_t i = 0; i < surfaces.ballSheets.size(); ++i) {
    surfaces.ballSheets[i] = ballSheets[i].get();
  }
  return surfaces;
}

GamePictures LoadGamePictures(const std::filesystem::path& folder) {
  GamePictures pictures;
  pictures.courtBuffer =
      SurfaceFor(Load(folder, asset::kCourt, pictures), kCourtWidth, kCourtHeight);
  pictures.titleBanner =
      SurfaceFor(Load(folder, asset::kTitleBanner, pictures), kTitleWidth, kTitleHeight);
  for (int size = kSmallestBallSheet; size <= kLargestBallSheet; ++size) {
    const QImage sheet = Load(folder, asset::BallSheet(size), pictures);
    if (!sheet.isNull()) {
      pictures.ballSheets[static_cast<std::size_t>(size - kSmallestBallSheet)] =
          std::make_unique<ImageSurface>(sheet);
    }
  }
  pictures.pauseBanner = Load(folder, asset::kPauseBanner, pictures);
  for (int number = 1; number <= kOpponentCount; ++number) {
    pictures.tourCards[static_cast<std::size_t>(number - 1)] =
        Load(folder, asset::TourCard(number), pictures);
  }
  if (!Load(folder, asset::kIcon, pictures).isNull()) {
    pictures.icon = QIcon(QString::fromStdString((folder / asset::kIcon.toStdString()).string()));
  }
  return pictures;
}

}  // namespace korvane
