// The setup panel: starting a match, the limits' labels, and saving and loading Game.cfg.
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include "frontend/window/main_window.h"
#include "platform/desktop/safe_file.h"

namespace korvane {

// The panel's buttons are out of reach while a match runs. Their access keys already click at once
// (InstantButton) and the panel is hidden during a match; this guards any click that still reaches
// a handler then, so that nothing of the panel changes the match that Enter started.
bool frmMain::PanelInReach() const {
  return !driver_.Running();
}

void frmMain::cmdPlay_Click() {
  if (!PanelInReach()) return;
  if (optSGame->isChecked()) {
    state_.scoreLimit = static_cast<int16_t>(ScrollS->value());
    state_.loopsLeft = -1;
  } else {
    state_.loopsLeft = static_cast<int16_t>(ScrollL->value());
    state_.scoreLimit = -1;
  }
  state_.progressiveStep = SelectedProgressiveStep();
  mnuStop->setEnabled(true);
  mnuPause->setEnabled(true);
  title_.Stop();
  // Play may come before the title timer's first tick; no animation may start inside a match.
  tmrTitle->stop();
  FrameMain->hide();
  picMain->setFocus();
  driver_.Begin();
}

int16_t frmMain::SelectedProgressiveStep() const {
  int16_t step = state_.progressiveStep;
  for (std::size_t index = 0; index < optPScoring.size(); ++index) {
    if (optPScoring[index]->isChecked()) step = static_cast<int16_t>(index);
  }
  return step;
}

void frmMain::ScrollS_Change() {
  lblSLimit->setText(QString::number(ScrollS->value()));
}
// While the thumb is dragged, the value shown is where the thumb is.
void frmMain::ScrollS_Scroll() {
  lblSLimit->setText(QString::number(ScrollS->sliderPosition()));
}
void frmMain::ScrollL_Change() {
  lblLLimit->setText(QString::number(ScrollL->value()));
}
void frmMain::ScrollL_Scroll() {
  lblLLimit->setText(QString::number(ScrollL->sliderPosition()));
}

void frmMain::ApplyPanelSettings(const PanelSettings& settings) {
  if (settings.scoreGame) {
    optSGame->setChecked(true);
  } else {
    optLGame->setChecked(true);
  }
  ScrollS->setValue(settings.scoreLimit);
  ScrollL->setValue(settings.loopLimit);
  optPScoring[static_cast<std::size_t>(settings.progressiveStep)]->setChecked(true);
}

void frmMain::cmdDefaults_Click() {
  if (!PanelInReach()) return;
  ApplyPanelSettings(kDefaultPanelSettings);
}

// A failed write leaves the old file and shows nothing, as a successful one does.
void frmMain::cmdSave_Click() {
  if (!PanelInReach()) return;
  const bool scoreGame = optSGame->isChecked();
  state_.scoreLimit = static_cast<int16_t>(ScrollS->value());
  state_.loopsLeft = static_cast<int16_t>(ScrollL->value());
  state_.progressiveStep = SelectedProgressiveStep();
  const PanelSettings settings{scoreGame, state_.scoreLimit, state_.loopsLeft,
                               state_.progressiveStep};
  WriteFileSafely(ConfigFile(kSettingsFileName), FormatSettingsFile(settings));
}

// A missing or unusable file leaves the panel as it is.
void frmMain::cmdLoad_Click() {
  if (!PanelInReach()) return;
  const auto content = ReadSmallFile(ConfigFile(kSettingsFileName));
  if (!content) return;
  const auto settings = ParseSettingsFile(*content);
  if (!settings) return;
  state_.scoreLimit = settings->scoreLimit;
  state_.loopsLeft = settings->loopLimit;
  state_.progressiveStep = settings->progressiveStep;
  ApplyPanelSettings(*settings);
}

}  // namespace korvane
