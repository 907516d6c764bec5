// The "&Help" menu's commands.
#include "frontend/help_commands.h"

#include <string>

#include "frontend/presentation/texts.h"

namespace korvane {

// The About box is built from the maker's home and mail constants, so changing those constants
// changes its text; the empty strings give blank lines between its paragraphs.
void HelpCommands::ShowAbout() {
  const std::string home(kMakerHome);
  const std::string mail(kMakerMail);
  show_({MessageIcon::Information,
         "About " + GameTitle(),
         {GameTitle(), "", "Korvane was made by Brindle.",
          "Visit Brindle's HQ at " + home + " for more free software.",
          "Write to Brindle at " + mail + ".", "",
          "Copyright (C) 2026 Brindle. Free software under the GNU GPL, version 3 or later."}});
}

void HelpCommands::OpenManual() {
  // The manual is looked for only in the program folder given at construction, under the fixed
  // manual file name.
  const std::filesystem::path manual = programFolder_ / std::string(kManualFileName);
  if (desktop_.OpenTextFile(manual.string())) {
    // Only one box ever follows: the hint after a successful open whose viewer does not come
    // forward, or the warning after a failed open.
    if (!desktop_.OpensTextInPlace()) {
      show_({MessageIcon::Information, "Hint", {"(Check out your taskbar.)"}});
    }
  } else {
    show_({MessageIcon::Warning,
           "Error",
           {"Notepad.exe not found. Open the file", "Korvane.txt manually to RTFM."}});
  }
}

// The mailto: scheme has the desktop hand the address to its mail handler; the call's result is
// not checked.
void HelpCommands::WriteMail() {
  desktop_.OpenAddress("mailto:" + std::string(kMakerMail));
}

void HelpCommands::VisitHomePage() {
  // The connection check comes first, so with no internet reported the browser is never asked and
  // only this box shows.
  if (!desktop_.InternetReported()) {
    show_({MessageIcon::Warning, "Error", {"Unable to connect to the internet."}});
    return;
  }
  // On failure the box quotes the address that no browser took.
  if (!desktop_.OpenAddress(std::string(kMakerHome))) {
    show_({MessageIcon::Warning,
           "Error",
           {"The home page could not be opened: no web browser took", std::string(kMakerHome)}});
  }
}

}  // namespace korvane
