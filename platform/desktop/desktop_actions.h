// What the help menu asks of the desktop: a text viewer for the manual, addresses, the network.
#pragma once

#include <QString>
#include <QStringList>

namespace korvane {

class DesktopActions {
 public:
  virtual ~DesktopActions() = default;
  // Opens the file in a text viewer or editor; false when none could be started.
  virtual bool OpenTextFile(const QString& path) = 0;
  // Opens a mailto: or web address with the desktop's handler for it.
  virtual void OpenAddress(const QString& address) = 0;
  // Whether the system reports a working internet connection.
  virtual bool InternetReported() = 0;
};

// Text viewers and editors tried in order; the first one found on the PATH is started.
QStringList DefaultTextViewers();

// The desktop's own services: programs started with an argument list (never through a shell),
// addresses through the desktop's URL handler, reachability from QNetworkInformation.
class SystemDesktopActions final : public DesktopActions {
 public:
  explicit SystemDesktopActions(QStringList textViewers = DefaultTextViewers())
      : textViewers_(std::move(textViewers)) {}

  bool OpenTextFile(const QString& path) override;
  void OpenAddress(const QString& address) override;
  bool InternetReported() override;

 private:
  QStringList textViewers_;
};

}  // namespace korvane
