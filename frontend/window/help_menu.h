// The "&Help" menu: the About box, the manual in a text viewer, mail to the maker and the maker's
// home page.
#pragma once

#include <QMenu>
#include <filesystem>

#include "frontend/window/message_boxes.h"
#include "platform/desktop/desktop_actions.h"

namespace korvane {

class HelpMenu final : public QMenu {
 public:
  HelpMenu(MessageBoxes& boxes, DesktopActions& desktop, std::filesystem::path programFolder,
           QWidget* parent);

 private:
  void ShowAbout();
  void OpenManual();
  void WriteMail();
  void VisitHomePage();

  MessageBoxes& boxes_;
  DesktopActions& desktop_;
  std::filesystem::path programFolder_;
};

}  // namespace korvane
