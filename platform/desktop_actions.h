// What the help menu asks of the desktop: a text viewer for the manual, addresses, the network.
#pragma once

#include <string>

namespace korvane {

class DesktopActions {
 public:
  virtual ~DesktopActions() = default;
  // Opens the file in a text viewer or editor; false when no viewer took it.
  virtual bool OpenTextFile(const std::string& path) = 0;
  // Whether that viewer opens inside the game's own window (the page's), in front of the player,
  // rather than as a program of its own that may open out of sight.
  virtual bool OpensTextInPlace() const { return false; }
  // Opens a mailto: or web address with the desktop's handler for it; false when none took it.
  virtual bool OpenAddress(const std::string& address) = 0;
  // Whether the system reports a working internet connection.
  virtual bool InternetReported() = 0;
};

}  // namespace korvane
