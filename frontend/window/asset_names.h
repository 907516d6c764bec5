// The file names of the pictures the window loads from the program's folder.
#pragma once

#include <QString>

namespace korvane::asset {

inline const QString kCourt = QStringLiteral("Court.gif");
inline const QString kPauseBanner = QStringLiteral("Paused.gif");
inline const QString kTitleBanner = QStringLiteral("Title.jpg");
inline const QString kIcon = QStringLiteral("Korvane.ico");
inline QString BallSheet(int size) {
  return QStringLiteral("Ball%1.gif").arg(size);
}
inline QString TourCard(int number) {
  return QStringLiteral("Tour%1.png").arg(number);
}

}  // namespace korvane::asset
