// The tour's card over the court between two levels.
#include "frontend/window/tour_card_view.h"

#include <QLabel>
#include <QPushButton>

#include "frontend/presentation/commands.h"
#include "frontend/window/controls.h"

namespace korvane {

namespace {

// A centred text line of the card, 600 px wide at left 20. Word wrap breaks a long text onto more
// lines within the label's fixed height.
QLabel* CardLine(QWidget* parent, const char* name, int top, int height, const QFont& font) {
  QLabel* label =
      MakeLabel(parent, name, QString(), {20, top, 600, height}, Qt::AlignHCenter, font);
  label->setWordWrap(true);
  return label;
}

}  // namespace

TourCardView::TourCardView(const std::array<QImage, kOpponentCount>& pictures, QWidget* parent)
    : QFrame(parent), pictures_(pictures) {
  setObjectName(QStringLiteral("tourCard"));
  setAutoFillBackground(true);
  // Black background with light grey text; setAutoFillBackground makes the Window colour paint the
  // whole card.
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::black);
  palette.setColor(QPalette::WindowText, QColor(230, 230, 230));
  setPalette(palette);
  picture_ = Place(new QLabel(this), "tourCardPicture", {120, 16, 400, 240});
  picture_->setAlignment(Qt::AlignCenter);
  QFont titleFont = StatusFont();
  titleFont.setPixelSize(20);
  title_ = CardLine(this, "tourCardTitle", 264, 28, titleFont);
  character_ = CardLine(this, "tourCardCharacter", 294, 24, DialogFont());
  // The character line starts from the dialog font and is then made italic at 13 px.
  QFont italic = character_->font();
  italic.setItalic(true);
  italic.setPixelSize(13);
  character_->setFont(italic);
  standing_ = CardLine(this, "tourCardStanding", 322, 22, StatusFont());
  result_ = CardLine(this, "tourCardResult", 346, 22, StatusFont());
  prompt_ = CardLine(this, "tourCardPrompt", 372, 20, DialogFont());
  play_ = MakeCommandButton(this, CommandId::PlayLevel, {200, 408, 112, 32});
  end_ = MakeCommandButton(this, CommandId::EndTour, {328, 408, 112, 32});
  // The buttons only forward their clicks as the view's own signals; what they do is decided by
  // whatever connects to them.
  connect(play_, &QPushButton::clicked, this, &TourCardView::playClicked);
  connect(end_, &QPushButton::clicked, this, &TourCardView::endClicked);
  // The card starts hidden, and Show brings it up.
  hide();
}

void TourCardView::Show(const TourCard& card) {
  // Opponents are numbered from 1, so opponent 1 uses picture 0. Any opponent outside
  // 1..kOpponentCount fails the bounds test below, including 0, whose index wraps to a huge
  // size_t.
  const std::size_t index = static_cast<std::size_t>(card.opponent - 1);
  // An out-of-range opponent gets a null image, which leaves the picture blank and shows the texts
  // alone.
  const QImage& picture = index < pictures_.size() ? pictures_[index] : QImage();
  picture_->setPixmap(QPixmap::fromImage(picture));
  title_->setText(QString::fromStdString(card.title));
  character_->setText(QString::fromStdString(card.character));
  standing_->setText(QString::fromStdString(card.standing));
  result_->setText(QString::fromStdString(card.result));
  prompt_->setText(QString::fromStdString(card.prompt));
  show();
  raise();
  // Play takes the focus, so Enter plays the level.
  play_->setFocus();
}

bool TourCardView::PressPlay() {
  if (!isVisible()) return false;
  // click() emits clicked, so keyboard play goes through the same playClicked signal as the mouse.
  play_->click();
  return true;
}

}  // namespace korvane
