// What the help menu asks of the desktop: a text viewer for the manual, addresses, the network.
#include "platform/desktop/desktop_actions.h"

#include <QDesktopServices>
#include <QNetworkInformation>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace korvane {

QStringList DefaultTextViewers() {
  return {"xdg-open", "gnome-text-editor", "gedit",     "kate", "kwrite", "mousepad", "xed",
          "pluma",    "leafpad",           "featherpad"};
}

bool SystemDesktopActions::OpenTextFile(const QString& path) {
  for (const QString& viewer : textViewers_) {
    const QString program = QStandardPaths::findExecutable(viewer);
    if (program.isEmpty()) continue;
    // The path is one argument of its own: no shell sees it, blanks and quotes stay as they are.
    if (QProcess::startDetached(program, {path})) return true;
  }
  return false;
}

void SystemDesktopActions::OpenAddress(const QString& address) {
  QDesktopServices::openUrl(QUrl(address));
}

bool SystemDesktopActions::InternetReported() {
  if (!QNetworkInformation::instance() &&
      !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
    return false;
  }
  const QNetworkInformation* information = QNetworkInformation::instance();
  return information && information->reachability() == QNetworkInformation::Reachability::Online;
}

}  // namespace korvane
