// The "&Help" menu's commands: the About box, the manual in a text viewer, mail to the maker and
// the maker's home page. Each says what went wrong in a box of its own.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "frontend/game_presenter.h"
#include "platform/desktop_actions.h"

namespace korvane {

inline constexpr std::string_view kManualFileName = "Korvane.txt";
inline constexpr std::string_view kMakerMail = "brindle@example.org";
inline constexpr std::string_view kMakerHome = "https://github.com/brindle/korvane";

class HelpCommands {
 public:
  // `show` shows a box and returns (the game holds still while it is open).
  HelpCommands(DesktopActions& desktop, std::filesystem::path programFolder,
               std::function<void(const Message&)> show)
      : desktop_(desktop), programFolder_(std::move(programFolder)), show_(std::move(show)) {}

  void ShowAbout();
  // The manual's path reaches the viewer as one argument: no shell, no quoting. A viewer that
  // opens in front of the player needs no hint where to look.
  void OpenManual();
  // As ever, nothing is said when no mail program opens.
  void WriteMail();
  void VisitHomePage();

 private:
  DesktopActions& desktop_;
  std::filesystem::path programFolder_;
  std::function<void(const Message&)> show_;
};

}  // namespace korvane
