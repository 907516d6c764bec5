// Start-up, quitting and shut-down: Form_Load, Form_QueryUnload, Form_Unload and mnuQuit_Click.
#include <QLabel>
#include <QTimer>

#include "engine/court_geometry.h"
#include "engine/sound_effects.h"
#include "frontend/mix_rate.h"
#include "frontend/options_file.h"
#include "frontend/window/main_window.h"
#include "platform/desktop/safe_file.h"

namespace korvane {

namespace {

constexpr int32_t kSoftwareChannels = 11;
constexpr int kUnloadLingerMs = 400;

}  // namespace

std::filesystem::path frmMain::ConfigFile(std::string_view name) const {
  return services_.configFolder / std::string(name);
}

// The random generator was seeded from the clock when it was made, before the window.
void frmMain::Form_Load() {
  StartMusicOutput();

  state_.options = OptionsOrDefaults(ReadSmallFile(ConfigFile(kOptionsFileName)));
  const Options stored = state_.options;
  mnuSpd_Click(stored.speed);
  mnuVol_Click(stored.musicVolume);
  if (stored.soundsOn == 1) mnuSounds_Click();
  if (stored.assistantsOn == 1) mnuAssists_Click();
  if (stored.hardCpu == 1) mnuHard_Click();
  if (state_.musicAvailable == 1) mnuSong_Click();

  SetMeterBoxes(state_);
}

void frmMain::StartMusicOutput() {
  state_.musicAvailable = 0;
  if (!std::filesystem::exists(services_.programFolder / "Music")) return;
  const auto mixRate = MixRateFromCommandLine(services_.commandLine);
  if (!mixRate) {
    ShowMessage(
        MessageIcon::Error, QStringLiteral("Error"),
        {QStringLiteral("An error has occured while trying to initialize sound device."),
         QStringLiteral("Make sure you are starting Korvane with no command line parameters."),
         QStringLiteral("Try first copying the file fmod.dll into your Windows\\System "
                        "directory.")});
    lblMusic->show();
    return;
  }
  if (services_.music.FSOUND_Init(*mixRate, kSoftwareChannels, 0) != 0) {
    state_.musicAvailable = 1;
  } else {
    lblMusic->show();
  }
}

void frmMain::mnuQuit_Click() {
  state_.quitRequested = 1;
  driver_.Wake();
}

void frmMain::Form_QueryUnload(int16_t& cancel, int16_t unloadMode) {
  state_.quitRequested = 1;
  driver_.Wake();
  if (unloadMode == 0) cancel = 1;
}

// Stops every loop first, so nothing runs on once the window is gone.
void frmMain::Form_Unload() {
  unloaded_ = true;
  tmrTitle->stop();
  tmrStatus->stop();
  PassTimer().Stop();
  TitleTimer().Stop();

  PlaySoundEffect(state_.options, services_.effects, sound::kPlayerPoint);
  // A failed write keeps the old file; the program ends all the same.
  WriteFileSafely(ConfigFile(kOptionsFileName), FormatOptionsFile(state_.options));
  if (state_.musicAvailable == 1) {
    services_.music.FMUSIC_StopSong(state_.songHandle);
    services_.music.FMUSIC_FreeSong(state_.songHandle);
    services_.music.FSOUND_Close();
  }
  services_.wait(kUnloadLingerMs);
}

}  // namespace korvane
