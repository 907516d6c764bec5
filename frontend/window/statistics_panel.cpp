// The end-of-match statistics, under their hatched cover until the first match has ended.
#include "frontend/window/statistics_panel.h"

#include <QLabel>
#include <QPainter>

#include "frontend/window/controls.h"

namespace korvane {

namespace {

// The cross-hatched cover: button-text back colour, diagonal-cross hatch and border in the
// button-face colour.
class HatchedCover final : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  // Fills the widget with the button-text colour. It then draws a rectangle with a diagonal-cross
  // brush and a pen in the button-face colour; the -1 adjustment keeps the right and bottom border
  // lines inside the widget.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QColor face = palette().color(QPalette::Button);
    painter.fillRect(rect(), palette().color(QPalette::ButtonText));
    painter.setBrush(QBrush(face, Qt::DiagCrossPattern));
    painter.setPen(face);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

// A caption: bold text centred horizontally.
QLabel* Caption(QWidget* parent, const char* name, const QString& text, const QRect& place) {
  return MakeLabel(parent, name, text, place, Qt::AlignHCenter, DialogFont(true));
}

// A value: regular text centred horizontally, empty until Show fills it.
QLabel* Value(QWidget* parent, const char* name, const QRect& place) {
  return MakeLabel(parent, name, QString(), place, Qt::AlignHCenter, DialogFont());
}

}  // namespace

// Created from the bottom of the stack upwards: the cover lies above every label.
StatisticsPanel::StatisticsPanel(QWidget* parent) : QGroupBox(parent) {
  setTitle(ShownText(TextId::StatisticsTitle));
  setFont(DialogFont(true));
  Caption(this, "timeSpentCaption", ShownText(TextId::TimeSpent), {208, 80, 200, 17});
  timeSpent_ = Value(this, "timeSpent", {208, 96, 200, 17});
  computerScore_ = Value(this, "computerScore", {416, 64, 200, 17});
  winner_ = Value(this, "winner", {208, 32, 200, 17});
  playerScore_ = Value(this, "playerScore", {8, 64, 200, 17});
  computerCaption_ =
      Caption(this, "computerCaption", ShownText(TextId::ComputerSide), {416, 48, 200, 17});
  Caption(this, "winnerCaption", ShownText(TextId::Winner), {208, 16, 200, 17});
  Caption(this, "playerCaption", ShownText(TextId::PlayerSide), {8, 48, 200, 17});
  personalBest_ = Caption(this, "personalBest", ShownText(TextId::PersonalBest), {8, 96, 200, 17});
  // The personal-best caption stays hidden until Show is told the match set one.
  personalBest_->hide();
  // Created last, so it lies above every label. It covers the area where they sit, 608 x 104 game
  // pixels.
  cover_ = Place(new HatchedCover(this), "statisticsCover", {8, 16, 608, 104});
}

// Each statistic is shown as the text it arrives in. Hiding the cover reveals the labels, and
// nothing here shows the cover again.
void StatisticsPanel::Show(const MatchStatistics& statistics, bool personalBest) {
  personalBest_->setVisible(personalBest);
  playerScore_->setText(QString::fromStdString(statistics.playerScore));
  computerScore_->setText(QString::fromStdString(statistics.cpuScore));
  winner_->setText(QString::fromStdString(statistics.winner));
  timeSpent_->setText(QString::fromStdString(statistics.timeSpent));
  cover_->hide();
}

void StatisticsPanel::NameFarSide(const QString& name) {
  // Appends a colon to the name, so "CPU" becomes "CPU:".
  computerCaption_->setText(name + QLatin1Char(':'));
}

}  // namespace korvane
