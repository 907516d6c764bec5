// What the help menu asks of the desktop: a text viewer for the manual, addresses, the network.
#include "platform/desktop/desktop_actions.h"

#include <QNetworkInformation>

namespace korvane {

QStringList DefaultTextViewers() {
  return {"xdg-open", "gnome-text-editor", "gedit",     "kate", "kwrite", "mousepad", "xed",
          "pluma",    "leafpad",           "featherpad"};
}

QList<QStringList> DefaultAddressOpeners() {
  return {{"xdg-open"}, {"gio", "open"}};
}

// The path is one argument of its own: no shell sees it, blanks and quotes stay as they are. A
// viewer that fails (xdg-open with no handler for text) leaves the file to the next one.
bool SystemDesktopActions::OpenTextFile(const QString& path) {
  for (const QString& viewer : textViewers_) {
    if (launcher_.Run(viewer, {path})) return true;
  }
  return false;
}

bool SystemDesktopActions::OpenAddress(const QString& address) {
  for (QStringList command : addressOpeners_) {
    if (command.isEmpty()) continue;
    const QString program = command.takeFirst();
    if (launcher_.Run(program, command << address)) return true;
  }
  return false;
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
