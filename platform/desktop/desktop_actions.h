// The desktop's text viewers, address openers and network reachability, for the help menu.
#pragma once

#include <QString>
#include <QStringList>
#include <chrono>

#include "platform/desktop/launcher.h"
#include "platform/desktop_actions.h"

namespace korvane {

// Text viewers and editors tried in order, until one takes the file.
QStringList DefaultTextViewers();

// Address openers tried in order, until one takes the address: each is a program and the
// arguments that come before the address.
QList<QStringList> DefaultAddressOpeners();

// How long a launcher may take to say that it failed (xdg-open with no handler for the file's
// type, say) before it counts as having handed its job on.
inline constexpr std::chrono::milliseconds kLaunchGrace{1500};

// The desktop's own services: programs started with an argument list (never through a shell) and
// judged by how they end, reachability from QNetworkInformation.
class SystemDesktopActions final : public DesktopActions {
 public:
  explicit SystemDesktopActions(QStringList textViewers = DefaultTextViewers(),
                                QList<QStringList> addressOpeners = DefaultAddressOpeners(),
                                std::chrono::milliseconds launchGrace = kLaunchGrace)
      : textViewers_(std::move(textViewers)),
        addressOpeners_(std::move(addressOpeners)),
        launcher_(launchGrace) {}

  bool OpenTextFile(const std::string& path) override {
    return OpenTextFile(QString::fromStdString(path));
  }
  bool OpenAddress(const std::string& address) override {
    return OpenAddress(QString::fromStdString(address));
  }
  bool InternetReported() override;

  bool OpenTextFile(const QString& path);
  bool OpenAddress(const QString& address);

 private:
  QStringList textViewers_;
  QList<QStringList> addressOpeners_;
  Launcher launcher_;
};

}  // namespace korvane
