// The Game and Options menus, the random song command and the status text.
#include <QAction>
#include <QLabel>
#include <QTimer>

#include "frontend/music/music_player.h"
#include "frontend/status_text.h"
#include "frontend/window/main_window.h"

namespace korvane {

void frmMain::mnuSpd_Click(int16_t index) {
  // Every speed item is cleared and then only the chosen one is checked; index must lie in 1 to 9,
  // because mnuSpd has no item in slot 0.
  for (std::size_t i = 1; i <= 9; ++i) mnuSpd[i]->setChecked(false);
  mnuSpd[static_cast<std::size_t>(index)]->setChecked(true);
  state_.options.speed = index;
  UpdateStatusText();
}

void frmMain::mnuVol_Click(int16_t index) {
  // All nine volume items are cleared; index must lie in 0 to 8.
  for (QAction* item : mnuVol) item->setChecked(false);
  mnuVol[static_cast<std::size_t>(index)]->setChecked(true);
  state_.options.musicVolume = index;
  UpdateStatusText();
  // The music library is told only when a song is available; SongVolume turns the menu index into
  // the library's volume.
  if (state_.musicAvailable == 1) {
    services_.music.FMUSIC_SetMasterVolume(state_.songHandle, SongVolume(index));
  }
}

void frmMain::ToggleOption(QAction* item, uint8_t& option) {
  // ConnectHandlers has undone Qt's own flip, so the mark still shows the state before the click
  // and is the one to invert.
  if (item->isChecked()) {
    item->setChecked(false);
    option = 0;
  } else {
    item->setChecked(true);
    option = 1;
  }
  UpdateStatusText();
}

void frmMain::mnuSounds_Click() {
  ToggleOption(mnuSounds, state_.options.soundsOn);
}
void frmMain::mnuAssists_Click() {
  ToggleOption(mnuAssists, state_.options.assistantsOn);
}
void frmMain::mnuHard_Click() {
  ToggleOption(mnuHard, state_.options.hardCpu);
}

// The view shows the bare court picture of the back buffer under the banner while paused.
void frmMain::mnuPause_Click() {
  if (!mnuPause->isChecked()) {
    mnuPause->setChecked(true);
    state_.paused = 1;
    viewSurface_.SetBackgroundFrom(*bufferSurface_);
    viewSurface_.ClearToBackground();
    picMain->update();
    imgPause->show();
  } else {
    mnuPause->setChecked(false);
    state_.paused = 0;
    viewSurface_.RemoveBackgroundPicture();
    imgPause->hide();
  }
  // Both ways the driver is woken so it sees the new paused state at once.
  driver_.Wake();
}

void frmMain::mnuStop_Click() {
  // The match stops on the driver's next pass, which Wake brings forward.
  state_.gameOver = 1;
  driver_.Wake();
}

void frmMain::mnuSong_Click() {
  korvane::mnuSong_Click(state_, services_.music, services_.random, services_.programFolder,
                         [this] { UpdateStatusText(); });
}

void frmMain::UpdateStatusText() {
  korvane::UpdateStatusText(state_);
}

void frmMain::tmrTitle_Timer() {
  // Stopped on its first tick, so the animation begins once; ShowMatchEnd starts the timer again.
  tmrTitle->stop();
  title_.Begin(services_.random);
}

void frmMain::tmrStatus_Timer() {
  // The text in the state is rotated a step and the label shows the result.
  RotateStatusText(state_.statusText);
  lblStatus->setText(QString::fromStdString(state_.statusText));
}

}  // namespace korvane
