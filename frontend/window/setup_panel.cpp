// The setup panel's controls and buttons.
#include "frontend/window/setup_panel.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "frontend/presentation/commands.h"
#include "frontend/window/controls.h"

namespace korvane {

namespace {

// A limit's scroll bar, set up from its field in the settings table.
QScrollBar* LimitBar(QWidget* parent, const char* name, const QRect& place, PanelSettingId id) {
  // The bar's minimum, maximum, large step and starting value all come from the setting's field
  // and the default settings.
  const PanelSettingField& field = FieldOf(id);
  QScrollBar* bar =
      MakeScrollBar(parent, name, place, field.minimum, field.maximum, field.largeStep);
  bar->setValue(field.read(kDefaultPanelSettings));
  return bar;
}

// The label beside a scroll bar shows its value on every change, and the thumb's place while it
// is dragged.
void KeepLabelInStep(QScrollBar* bar, QLabel* label) {
  // valueChanged covers both Show's setValue and the user's changes. While the thumb is dragged,
  // sliderPosition can run ahead of value, so sliderMoved shows the thumb's place.
  QObject::connect(bar, &QScrollBar::valueChanged, label,
                   [bar, label] { label->setText(QString::number(bar->value())); });
  QObject::connect(bar, &QScrollBar::sliderMoved, label,
                   [bar, label] { label->setText(QString::number(bar->sliderPosition())); });
}

}  // namespace

// Created from the bottom of the stack upwards: a later sibling lies above an earlier one.
SetupPanel::SetupPanel(QWidget* parent) : QGroupBox(parent) {
  setTitle(ShownText(TextId::PanelTitle));
  setFont(DialogFont(true));
  BuildScoringSteps();
  BuildGameType();
  // Rectangles are in game pixels at scale 1. As the default button, Play is pressed by Enter
  // within the panel. It is created after the frames, so it lies above them.
  play_ = MakeCommandButton(this, CommandId::Play, {8, 144, 608, 25});
  play_->setDefault(true);
  auto* defaults = MakeCommandButton(this, CommandId::DefaultSettings, {416, 128, 200, 17});
  auto* load = MakeCommandButton(this, CommandId::LoadSettings, {208, 128, 208, 17});
  auto* save = MakeCommandButton(this, CommandId::SaveSettings, {8, 128, 200, 17});

  connect(play_, &QPushButton::clicked, this, &SetupPanel::playClicked);
  connect(defaults, &QPushButton::clicked, this, &SetupPanel::defaultsClicked);
  connect(load, &QPushButton::clicked, this, &SetupPanel::loadClicked);
  connect(save, &QPushButton::clicked, this, &SetupPanel::saveClicked);
}

void SetupPanel::BuildScoringSteps() {
  auto* frame = MakeFrame(this, "scoringFrame", ShownText(TextId::Scoring), {8, 80, 608, 40});
  // Left edges of the step buttons. There are four, so steps_ may hold at most four entries.
  const int lefts[] = {8, 160, 304, 456};
  for (std::size_t step = 0; step < steps_.size(); ++step) {
    // Object names run stepButton0, stepButton1, and so on.
    const QByteArray name = QStringLiteral("stepButton%1").arg(step).toLatin1();
    steps_[step] = MakeOptionButton(frame, name.constData(), ShownText(kScoringStepCaptions[step]),
                                    {lefts[step], 16, 145, 17});
  }
  // Radio buttons that share a parent are exclusive, so the four steps in this frame form one
  // group, apart from the game-type pair.
  steps_[static_cast<std::size_t>(kDefaultPanelSettings.progressiveStep)]->setChecked(true);
}

void SetupPanel::BuildGameType() {
  auto* frame = MakeFrame(this, "gameTypeFrame", ShownText(TextId::GameType), {8, 16, 608, 63});
  loopLimitLabel_ = MakeLabel(frame, "loopLimitLabel", QString(), {568, 16, 32, 17}, Qt::AlignRight,
                              DialogFont());
  scoreLimitLabel_ = MakeLabel(frame, "scoreLimitLabel", QString(), {264, 16, 32, 17},
                               Qt::AlignRight, DialogFont());
  loopLimit_ = LimitBar(frame, "loopLimitBar", {312, 32, 288, 17}, PanelSettingId::LoopLimit);
  scoreLimit_ = LimitBar(frame, "scoreLimitBar", {8, 32, 288, 17}, PanelSettingId::ScoreLimit);
  // Set directly because LimitBar already set each value before KeepLabelInStep connected the
  // labels.
  loopLimitLabel_->setText(QString::number(loopLimit_->value()));
  scoreLimitLabel_->setText(QString::number(scoreLimit_->value()));
  KeepLabelInStep(loopLimit_, loopLimitLabel_);
  KeepLabelInStep(scoreLimit_, scoreLimitLabel_);
  loopGame_ =
      MakeOptionButton(frame, "loopGameButton", ShownText(TextId::LoopGame), {312, 16, 256, 13});
  scoreGame_ =
      MakeOptionButton(frame, "scoreGameButton", ShownText(TextId::ScoreGame), {8, 16, 256, 13});
  (kDefaultPanelSettings.scoreGame ? scoreGame_ : loopGame_)->setChecked(true);
}

PanelSettings SetupPanel::Settings() const {
  PanelSettings settings;
  settings.scoreGame = scoreGame_->isChecked();
  // Both limits are narrowed to int16_t.
  settings.scoreLimit = static_cast<int16_t>(scoreLimit_->value());
  settings.loopLimit = static_cast<int16_t>(loopLimit_->value());
  for (std::size_t step = 0; step < steps_.size(); ++step) {
    // Only a checked button sets the step. With exclusive buttons that is at most one; if none is
    // checked, progressiveStep keeps the value PanelSettings starts with.
    if (steps_[step]->isChecked()) settings.progressiveStep = static_cast<int16_t>(step);
  }
  return settings;
}

void SetupPanel::Show(const PanelSettings& settings) {
  (settings.scoreGame ? scoreGame_ : loopGame_)->setChecked(true);
  // setValue emits valueChanged when the value changes, so each limit label follows.
  scoreLimit_->setValue(settings.scoreLimit);
  loopLimit_->setValue(settings.loopLimit);
  // progressiveStep is used as an index unchecked, so it must lie from 0 to one less than
  // steps_.size().
  steps_[static_cast<std::size_t>(settings.progressiveStep)]->setChecked(true);
}

void SetupPanel::FocusPlay() {
  play_->setFocus();
}

bool SetupPanel::PressPlay() {
  // click() emits clicked, so playClicked fires as it would for a mouse click.
  if (!play_->isEnabled()) return false;
  play_->click();
  return true;
}

}  // namespace korvane
