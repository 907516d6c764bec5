// Modal message boxes with an OK button: the information, warning and error boxes of the game.
#include "frontend/window/message_presenter.h"

#include <QMessageBox>

namespace korvane {

namespace {

QMessageBox::Icon QtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Error:
      return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

void QtMessagePresenter::Show(MessageIcon icon, const QString& title, const QStringList& lines) {
  QMessageBox box(QtIcon(icon), title, lines.join('\n'), QMessageBox::Ok, owner_);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace korvane
