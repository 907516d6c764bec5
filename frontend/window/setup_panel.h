// The setup panel's controls: the kind of match, its two limits and the progressive scoring step,
// with the buttons that play, save, load and restore them.
#pragma once

#include <QGroupBox>
#include <array>

#include "frontend/options/option_table.h"
#include "frontend/presentation/texts.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace korvane {

class SetupPanel final : public QGroupBox {
  Q_OBJECT

 public:
  explicit SetupPanel(QWidget* parent);

  // The choices the controls show now.
  PanelSettings Settings() const;
  // The controls show these choices; the limit labels follow.
  void Show(const PanelSettings& settings);

  void FocusPlay();
  // Presses "&Play!" as a click would; false while it is disabled.
  bool PressPlay();

 signals:
  void playClicked();
  void saveClicked();
  void loadClicked();
  void defaultsClicked();

 private:
  void BuildGameType();
  void BuildScoringSteps();

  QRadioButton* scoreGame_ = nullptr;
  QRadioButton* loopGame_ = nullptr;
  QScrollBar* scoreLimit_ = nullptr;
  QScrollBar* loopLimit_ = nullptr;
  QLabel* scoreLimitLabel_ = nullptr;
  QLabel* loopLimitLabel_ = nullptr;
  std::array<QRadioButton*, kScoringStepCaptions.size()> steps_{};
  QPushButton* play_ = nullptr;
};

}  // namespace korvane
