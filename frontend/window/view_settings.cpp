// How the player last had the window, in a file of its own.
#include "frontend/window/view_settings.h"

#include <QSettings>

namespace korvane {

namespace {

// All keys sit under one "view" group of the INI file. The scale mode is stored as the word "fit"
// or "whole".
const QString kScaleKey = QStringLiteral("view/scale");
const QString kFullScreenKey = QStringLiteral("view/fullScreen");
const QString kMaximizedKey = QStringLiteral("view/maximized");
const QString kSizeKey = QStringLiteral("view/normalSize");
const QString kFit = QStringLiteral("fit");
const QString kWhole = QStringLiteral("whole");

}  // namespace

ViewSettings ReadViewSettings(const std::filesystem::path& file) {
  ViewSettings settings;
  // An empty path gives the defaults without touching the disk.
  if (file.empty()) return settings;
  QSettings stored(QString::fromStdString(file.string()), QSettings::IniFormat);
  if (stored.status() != QSettings::NoError) return settings;
  // Any value other than "fit", including a missing one, keeps the default whole-number scaling.
  if (stored.value(kScaleKey).toString() == kFit) settings.scaleMode = ScaleMode::Fit;
  settings.fullScreen = stored.value(kFullScreenKey, false).toBool();
  settings.maximized = stored.value(kMaximizedKey, false).toBool();
  const QSize size = stored.value(kSizeKey).toSize();
  // A stored size with zero or negative width or height is ignored, which leaves normalSize
  // invalid.
  if (size.isValid() && size.width() > 0 && size.height() > 0) settings.normalSize = size;
  return settings;
}

bool WriteViewSettings(const std::filesystem::path& file, const ViewSettings& settings) {
  if (file.empty()) return false;
  QSettings stored(QString::fromStdString(file.string()), QSettings::IniFormat);
  stored.setValue(kScaleKey, settings.scaleMode == ScaleMode::Fit ? kFit : kWhole);
  stored.setValue(kFullScreenKey, settings.fullScreen);
  stored.setValue(kMaximizedKey, settings.maximized);
  // An invalid size removes the key, so reading the file back gives an invalid size again.
  if (settings.normalSize.isValid()) {
    stored.setValue(kSizeKey, settings.normalSize);
  } else {
    stored.remove(kSizeKey);
  }
  // sync writes the file now, so the status checked next reflects this write.
  stored.sync();
  return stored.status() == QSettings::NoError;
}

}  // namespace korvane
