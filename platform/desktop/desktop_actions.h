// What the help menu asks of the desktop: a text viewer for the manual, addresses, the network.
#pragma once

#include <QString>
#include <QStringList>
#include <chrono>

#include "platform/desktop/launcher.h"

namespace korvane {

class DesktopActions {
 public:
  virtual ~DesktopActions() = default;
  // Opens the file in a text viewer or editor; false when no viewer took it.
  virtual bool OpenTextFile(const QString& path) = 0;
  // Opens a mailto: or web address with the desktop's handler for it; false when none took it.
  virtual bool OpenAddress(const QString& address) = 0;
  // Whether the system reports a working internet connection.
  virtual bool InternetReported() = 0;
};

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

  bool OpenTextFile(const QString& path) override;
  bool OpenAddress(const QString& address) override;
  bool InternetReported() override;

 private:
  QStringList textViewers_;
  QList<QStringList> addressOpeners_;
  Launcher launcher_;
};

}  // namespace korvane
