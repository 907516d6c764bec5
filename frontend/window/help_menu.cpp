// The "&Help" menu.
#include "frontend/window/help_menu.h"

#include "frontend/window/asset_names.h"

namespace korvane {

namespace {

const QString kMakerMail = QStringLiteral("brindle@example.org");
const QString kMakerHome = QStringLiteral("https://github.com/brindle/korvane");

}  // namespace

HelpMenu::HelpMenu(MessageBoxes& boxes, DesktopActions& desktop,
                   std::filesystem::path programFolder, QWidget* parent)
    : QMenu(QStringLiteral("&Help"), parent),
      boxes_(boxes),
      desktop_(desktop),
      programFolder_(std::move(programFolder)) {
  setObjectName(QStringLiteral("helpMenu"));
  const auto add = [this](const char* name, const QString& text, void (HelpMenu::*handler)()) {
    QAction* item = addAction(text);
    item->setObjectName(QString::fromLatin1(name));
    connect(item, &QAction::triggered, this, handler);
  };
  add("aboutItem", QStringLiteral("&About..."), &HelpMenu::ShowAbout);
  add("manualItem", QStringLiteral("View &manual"), &HelpMenu::OpenManual);
  add("mailItem", QStringLiteral("&Email Brindle"), &HelpMenu::WriteMail);
  add("webItem", QStringLiteral("&Visit Brindle's HQ"), &HelpMenu::VisitHomePage);
}

void HelpMenu::ShowAbout() {
  boxes_.Show(
      MessageIcon::Information, QStringLiteral("About Korvane 1.1"),
      {QStringLiteral("Korvane 1.1"), QString(), QStringLiteral("Korvane was made by Brindle."),
       QStringLiteral("Visit Brindle's HQ at %1 for more free software.").arg(kMakerHome),
       QStringLiteral("Write to Brindle at %1.").arg(kMakerMail), QString(),
       QStringLiteral("Copyright (C) 2026 Brindle. Free software under the GNU GPL, version 3 or "
                      "later.")});
}

// The manual's path reaches the viewer as one argument: no shell, no quoting.
void HelpMenu::OpenManual() {
  const auto manual = programFolder_ / asset::kManual.toStdString();
  if (desktop_.OpenTextFile(QString::fromStdString(manual.string()))) {
    boxes_.Show(MessageIcon::Information, QStringLiteral("Hint"),
                {QStringLiteral("(Check out your taskbar.)")});
  } else {
    boxes_.Show(MessageIcon::Warning, QStringLiteral("Error"),
                {QStringLiteral("Notepad.exe not found. Open the file"),
                 QStringLiteral("Korvane.txt manually to RTFM.")});
  }
}

// As ever, nothing is said when no mail program opens.
void HelpMenu::WriteMail() {
  desktop_.OpenAddress(QStringLiteral("mailto:") + kMakerMail);
}

void HelpMenu::VisitHomePage() {
  if (!desktop_.InternetReported()) {
    boxes_.Show(MessageIcon::Warning, QStringLiteral("Error"),
                {QStringLiteral("Unable to connect to the internet.")});
    return;
  }
  if (!desktop_.OpenAddress(kMakerHome)) {
    boxes_.Show(
        MessageIcon::Warning, QStringLiteral("Error"),
        {QStringLiteral("The home page could not be opened: no web browser took"), kMakerHome});
  }
}

}  // namespace korvane
