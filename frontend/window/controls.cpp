// The window's look: its two fonts and the makers of its controls.
#include "frontend/window/controls.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>

#include "frontend/window/instant_button.h"

namespace korvane {

namespace {

// Points at 96 dots per inch are pixels times 72/96, so 11 px is 8.25 pt and 13 px is 9.75 pt.
constexpr int kDialogPixels = 11;  // 8.25 pt at 96 dots per inch
constexpr int kStatusPixels = 13;  // 9.75 pt at 96 dots per inch

}  // namespace

// Regular weight unless asked; frames and buttons ask for bold, and option buttons take the
// default.
QFont DialogFont(bool bold) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(kDialogPixels);
  font.setStretch(QFont::Condensed);  // DejaVu Sans Condensed: close to the narrow dialog font
  font.setWeight(bold ? QFont::Bold : QFont::Normal);
  return font;
}

QString ShownText(std::string_view text) {
  // The text is read as UTF-8 for its given length, so the view need not end in a null character.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString ShownText(TextId id) {
  return ShownText(TextOf(id));
}

// Unlike the dialog font it is not condensed and is always bold.
QFont StatusFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(kStatusPixels);
  font.setWeight(QFont::Bold);
  return font;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& place,
                  Qt::Alignment alignment, const QFont& font) {
  auto* label = Place(new QLabel(text, parent), name, place);
  // Vertical centring is always added to the alignment the caller gives.
  label->setAlignment(alignment | Qt::AlignVCenter);
  label->setFont(font);
  return label;
}

void GiveSingleBorder(QLabel* label) {
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setLineWidth(1);
  label->setAutoFillBackground(true);
}

QGroupBox* MakeFrame(QWidget* parent, const char* name, const QString& caption,
                     const QRect& place) {
  auto* frame = Place(new QGroupBox(caption, parent), name, place);
  frame->setFont(DialogFont(true));
  return frame;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QRect& place) {
  auto* button = Place(new InstantButton(caption, parent), name, place);
  button->setFont(DialogFont(true));
  // Without this, a focused button in a dialog would be pressed by Enter.
  button->setAutoDefault(false);
  return button;
}

QPushButton* MakeCommandButton(QWidget* parent, CommandId id, const QRect& place) {
  const Command command = Plain(id);
  // The name is kept in a local string so that its c_str stays valid while Place copies it into
  // the object name.
  const std::string name = ObjectNameOf(command);
  return MakeButton(parent, name.c_str(), QString::fromStdString(CaptionOf(command)), place);
}

QRadioButton* MakeOptionButton(QWidget* parent, const char* name, const QString& caption,
                               const QRect& place) {
  auto* option = Place(new QRadioButton(caption, parent), name, place);
  option->setFont(DialogFont());
  return option;
}

QScrollBar* MakeScrollBar(QWidget* parent, const char* name, const QRect& place, int minimum,
                          int maximum, int largeStep) {
  // Horizontal only; the arrows move the value by 1 and a click on the track moves it by
  // largeStep.
  auto* bar = Place(new QScrollBar(Qt::Horizontal, parent), name, place);
  bar->setRange(minimum, maximum);
  bar->setSingleStep(1);
  bar->setPageStep(largeStep);
  return bar;
}

}  // namespace korvane
