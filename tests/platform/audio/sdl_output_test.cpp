// The SDL output: opens on SDL's dummy driver, carries the music and the effects on one device, and
// a missing device never stops the game.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/module_music_library.h"
#include "platform/audio/sdl_audio_output.h"
#include "platform/audio/shared_audio_output.h"
#include "platform/audio/wave_effect_player.h"
#include "tests/platform/audio/test_files.h"

namespace korvane {
namespace {

// Silence, counting nothing: the dummy driver's thread may call it at any time.
class Silence final : public AudioRenderer {
 public:
  void Render(std::span<float> out) override { std::fill(out.begin(), out.end(), 0.0f); }
};

// The tests run with SDL_AUDIODRIVER=dummy: a device with no sound card behind it.
TEST(SdlAudioOutput, OpensLocksAndClosesOnTheDummyDriver) {
  Silence silence;
  SdlAudioOutput output;
  ASSERT_TRUE(output.Open({44100, 512}, silence));
  EXPECT_TRUE(output.IsOpen());
  { ScopedAudioLock lock(output); }
  output.Close();
  EXPECT_FALSE(output.IsOpen());
  output.Close();  // closing twice is harmless
}

TEST(SdlAudioOutput, LeavesTheProgramsSignalsAlone) {
  Silence silence;
  SdlAudioOutput output;
  ASSERT_TRUE(output.Open({44100, 512}, silence));
  for (int signal : {SIGINT, SIGTERM}) {
    struct sigaction action {};
    ASSERT_EQ(sigaction(signal, nullptr, &action), 0);
    EXPECT_EQ(action.sa_handler, SIG_DFL) << signal;
  }
}

TEST(SdlAudioOutput, EffectsOpenTheirOutputAtTheFirstEffect) {
  testing::ScratchFolder folder;
  testing::WriteConstantWave(folder.Path() / "Ballhit1.wav", 8192, 100);
  WaveEffectPlayer effects(folder.Path(), std::make_unique<SdlAudioOutput>());
  EXPECT_FALSE(effects.HasOutput());
  effects.PlayEffect("Ballhit1");
  EXPECT_TRUE(effects.HasOutput());
  EXPECT_EQ(effects.FilesRead(), 1u);
}

TEST(SdlAudioOutput, MusicOpensAtTheMixRateGiven) {
  ModuleMusicLibrary music(std::make_unique<SdlAudioOutput>());
  EXPECT_TRUE(music.OpenOutput(22050));
  music.CloseOutput();
  EXPECT_TRUE(music.OpenOutput(44100));
}

TEST(SdlAudioOutput, MusicInitRefusesRatesOutsideThePlayersRange) {
  ModuleMusicLibrary music(std::make_unique<SdlAudioOutput>());
  EXPECT_FALSE(music.OpenOutput(0));
  EXPECT_FALSE(music.OpenOutput(1000000));
  EXPECT_TRUE(music.OpenOutput(44100));
}

// SDL's dummy driver, like a bare sound card without a mixer, opens a single device: the music and
// the effects both play on it, and nothing says otherwise.
TEST(SdlAudioOutput, MusicAndEffectsPlayOnOneDevice) {
  testing::ScratchFolder folder;
  testing::WriteConstantWave(folder.Path() / "Ballhit1.wav", 8192, 100);
  ::testing::internal::CaptureStderr();
  SharedAudioOutput speakers(std::make_unique<SdlAudioOutput>());
  ModuleMusicLibrary music(speakers.NewPart());
  WaveEffectPlayer effects(folder.Path(), speakers.NewPart());
  EXPECT_TRUE(music.OpenOutput(22050));
  const std::string_view names[] = {"Ballhit1"};
  effects.Preload(names);
  EXPECT_TRUE(effects.HasOutput());
  EXPECT_EQ(effects.FilesRead(), 1u);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(SdlAudioOutput, WithoutAnyDeviceEffectsPlayNowhereAndMusicInitFails) {
  // A driver that does not exist stands for a machine with no sound at all.
  ASSERT_EQ(setenv("SDL_AUDIODRIVER", "no-such-driver", 1), 0);
  testing::ScratchFolder folder;
  ::testing::internal::CaptureStderr();
  SharedAudioOutput speakers(std::make_unique<SdlAudioOutput>());
  WaveEffectPlayer effects(folder.Path(), speakers.NewPart());
  ModuleMusicLibrary music(speakers.NewPart());
  effects.PlayEffect("Ballhit1");
  EXPECT_FALSE(effects.HasOutput());
  EXPECT_FALSE(music.OpenOutput(44100));
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("no sound device"), std::string::npos);
  // The library stays usable: a song loads and its calls are harmless.
  testing::WriteSmallSong(folder.Path() / "song.xm");
  const int32_t handle = music.LoadSong((folder.Path() / "song.xm").string());
  music.PlaySong(handle);
  music.SetSongVolume(handle, 64);
  music.StopSong(handle);
  music.ReleaseSong(handle);
  music.CloseOutput();
  ASSERT_EQ(setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
}

}  // namespace
}  // namespace korvane
