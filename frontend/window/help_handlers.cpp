// The Help menu: the About box, the manual in a text viewer, mail and the home page.
#include "frontend/window/asset_names.h"
#include "frontend/window/main_window.h"

namespace korvane {

namespace {

const QString kMakerMail = QStringLiteral("brindle@example.org");
const QString kMakerHome = QStringLiteral("https://brindle.example.org/");

}  // namespace

void frmMain::mnuAbout_Click() {
  ShowMessage(
      MessageIcon::Information, QStringLiteral("About Korvane 1.1"),
      {QStringLiteral("Korvane 1.1"), QString(), QStringLiteral("Korvane was made by Brindle."),
       QStringLiteral("Visit Brindle's HQ at %1 for more free software.").arg(kMakerHome),
       QStringLiteral("Write to Brindle at %1.").arg(kMakerMail), QString(),
       QStringLiteral("Copyright (C) Brindle. All rights reserved.")});
}

// The manual's path reaches the viewer as one argument: no shell, no quoting.
void frmMain::mnuManual_Click() {
  const auto manual = services_.programFolder / asset::kManual.toStdString();
  if (services_.desktop.OpenTextFile(QString::fromStdString(manual.string()))) {
    ShowMessage(MessageIcon::Information, QStringLiteral("Hint"),
                {QStringLiteral("(Check out your taskbar.)")});
  } else {
    ShowMessage(MessageIcon::Warning, QStringLiteral("Error"),
                {QStringLiteral("Notepad.exe not found. Open the file"),
                 QStringLiteral("Korvane.txt manually to RTFM.")});
  }
}

void frmMain::mnuMail_Click() {
  services_.desktop.OpenAddress(QStringLiteral("mailto:") + kMakerMail);
}

void frmMain::mnuWeb_Click() {
  if (!services_.desktop.InternetReported()) {
    ShowMessage(MessageIcon::Warning, QStringLiteral("Error"),
                {QStringLiteral("Unable to connect to the internet.")});
    return;
  }
  services_.desktop.OpenAddress(kMakerHome);
}

}  // namespace korvane
