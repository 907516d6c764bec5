// The window's look: its two fonts and the makers of its labels, frames, buttons, option buttons
// and scroll bars, each placed in pixels on its parent.
//
// The layout's fonts are "MS Sans Serif" 8.25 pt and "Tahoma" 9.75 pt bold, which Linux does not
// have: DejaVu Sans (fonts-dejavu-core) stands in for both, at the same pixel sizes (11 and 13 px),
// so the fixed pixel layout keeps its proportions whatever the screen's resolution.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <string_view>

#include "frontend/presentation/commands.h"
#include "frontend/presentation/texts.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QWidget;

namespace korvane {

QFont DialogFont(bool bold = false);

// A text of the game's (frontend/presentation/texts.h), for a control.
QString ShownText(TextId id);
QString ShownText(std::string_view text);
QFont StatusFont();

// Names the control and puts it at `place` on its parent.
template <typename Control>
Control* Place(Control* control, const char* name, const QRect& place) {
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(place);
  return control;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& place,
                  Qt::Alignment alignment, const QFont& font);
// A single border, opaque, so the labels above the status line hide it.
void GiveSingleBorder(QLabel* label);
QGroupBox* MakeFrame(QWidget* parent, const char* name, const QString& caption, const QRect& place);
// A bold button whose access key clicks it at once.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QRect& place);
// The button of a command of the game's model: its caption and its name.
QPushButton* MakeCommandButton(QWidget* parent, CommandId id, const QRect& place);
QRadioButton* MakeOptionButton(QWidget* parent, const char* name, const QString& caption,
                               const QRect& place);
QScrollBar* MakeScrollBar(QWidget* parent, const char* name, const QRect& place, int minimum,
                          int maximum, int largeStep);

}  // namespace korvane
