// The music and the effects on one output: one device, opened while either plays, the effect added
// onto the music in the device's one callback; one effect at a time as ever, the music untouched by
// the effects.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/module_music_library.h"
#include "platform/audio/offline_audio_output.h"
#include "platform/audio/shared_audio_output.h"
#include "platform/audio/wave_effect_player.h"
#include "tests/platform/audio/test_files.h"

namespace korvane {
namespace {

using testing::ScratchFolder;
using testing::WriteConstantWave;

constexpr float kLevelA = 8192.0f / 32768.0f;
constexpr float kLevelB = -16384.0f / 32768.0f;
constexpr int32_t kSongVolume = 64;

// The song alone, as it sounds on an output of its own at `rate`.
class SongAlone {
 public:
  SongAlone(const std::string& path, int32_t rate) {
    auto owned = std::make_unique<OfflineAudioOutput>();
    output_ = owned.get();
    music_ = std::make_unique<ModuleMusicLibrary>(std::move(owned));
    EXPECT_TRUE(music_->OpenOutput(rate));
    const int32_t handle = music_->LoadSong(path);
    music_->PlaySong(handle);
    music_->SetSongVolume(handle, kSongVolume);
  }
  std::vector<float> Pull(int32_t frames) { return output_->Pull(frames); }

 private:
  OfflineAudioOutput* output_ = nullptr;
  std::unique_ptr<ModuleMusicLibrary> music_;
};

class SharedOutputTest : public ::testing::Test {
 protected:
  SharedOutputTest() {
    WriteConstantWave(folder.Path() / "Ballhit1.wav", 8192, 2205, 22050);
    WriteConstantWave(folder.Path() / "Score2.wav", -16384, 2205, 22050);
    songPath = (folder.Path() / "song.xm").string();
    testing::WriteSmallSong(songPath);
    auto owned = std::make_unique<OfflineAudioOutput>();
    device = owned.get();
    speakers = std::make_unique<SharedAudioOutput>(std::move(owned));
    music = std::make_unique<ModuleMusicLibrary>(speakers->NewPart());
    effects = std::make_unique<WaveEffectPlayer>(folder.Path(), speakers->NewPart());
  }

  // The music opens the output at 22050 Hz and plays the song; the effects join it.
  int32_t StartSongAndEffects() {
    EXPECT_TRUE(music->OpenOutput(22050));
    const int32_t handle = music->LoadSong(songPath);
    music->PlaySong(handle);
    music->SetSongVolume(handle, kSongVolume);
    const std::string_view names[] = {"Ballhit1", "Score2"};
    effects->Preload(names);
    return handle;
  }

  // Every sample of `mixed` is the song's sample plus `level`.
  static void ExpectSongPlus(const std::vector<float>& mixed, const std::vector<float>& song,
                             float level) {
    ASSERT_EQ(mixed.size(), song.size());
    for (size_t i = 0; i < mixed.size(); ++i) {
      ASSERT_NEAR(mixed[i], song[i] + level, 1e-5f) << "sample " << i;
    }
  }

  ScratchFolder folder;
  std::string songPath;
  OfflineAudioOutput* device = nullptr;
  std::unique_ptr<SharedAudioOutput> speakers;
  std::unique_ptr<ModuleMusicLibrary> music;
  std::unique_ptr<WaveEffectPlayer> effects;
};

// Over a song, an effect is heard added onto it for the effect's length; a new effect replaces the
// playing one without touching the song, which plays on alone after the effect.
TEST_F(SharedOutputTest, EffectsAreAddedOntoTheMusicOneAtATime) {
  StartSongAndEffects();
  SongAlone song(songPath, 22050);
  ASSERT_EQ(device->Spec().rate, 22050);
  ExpectSongPlus(device->Pull(1000), song.Pull(1000), 0.0f);
  effects->PlayEffect("Ballhit1");
  ExpectSongPlus(device->Pull(1000), song.Pull(1000), kLevelA);
  effects->PlayEffect("Score2");
  ExpectSongPlus(device->Pull(2205), song.Pull(2205), kLevelB);
  ExpectSongPlus(device->Pull(1000), song.Pull(1000), 0.0f);
}

// The effects stop nothing of the music and the music nothing of an effect.
TEST_F(SharedOutputTest, MusicAndEffectsStartAndStopIndependently) {
  const int32_t handle = StartSongAndEffects();
  effects->PlayEffect("Ballhit1");
  device->Pull(500);
  music->StopSong(handle);
  const std::vector<float> alone = device->Pull(1000);
  EXPECT_NEAR(testing::Rms(alone), kLevelA, 1e-5);
  music->CloseOutput();  // as at shut-down: the last effect still sounds while the game lingers
  EXPECT_TRUE(device->IsOpen());
  effects->PlayEffect("Score2");
  EXPECT_NEAR(testing::Rms(device->Pull(1000)), -kLevelB, 1e-5);
  effects.reset();
  EXPECT_FALSE(device->IsOpen()) << "the device closes with the last of its users";
}

// The device runs at the rate of the first to open it: the music, opened first at start-up, sets
// it and the effects are converted to it; a song opened after the effects plays at theirs.
TEST_F(SharedOutputTest, WhoeverOpensFirstSetsTheRate) {
  WriteConstantWave(folder.Path() / "Ballhit3.wav", 8192, 4410, 44100);
  effects->PlayEffect("Ballhit3");
  ASSERT_EQ(device->Spec().rate, 44100);
  EXPECT_TRUE(music->OpenOutput(22050));
  EXPECT_EQ(device->Spec().rate, 44100);
  const int32_t handle = music->LoadSong(songPath);
  music->PlaySong(handle);
  music->SetSongVolume(handle, kSongVolume);
  SongAlone song(songPath, 44100);
  ExpectSongPlus(device->Pull(4000), song.Pull(4000), kLevelA);
  device->Pull(500);
  song.Pull(500);
  ExpectSongPlus(device->Pull(1000), song.Pull(1000), 0.0f);
}

// Starting an effect and changing the music both take the device's one lock.
TEST_F(SharedOutputTest, BothTakeTheDevicesOneLock) {
  const int32_t handle = StartSongAndEffects();
  int32_t locks = device->LockCount();
  effects->PlayEffect("Ballhit1");
  EXPECT_EQ(device->LockCount(), ++locks);
  music->SetSongVolume(handle, 128);
  EXPECT_EQ(device->LockCount(), ++locks);
}

TEST(SharedOutputWithoutDevice, NeitherPartOpensAndBothGoOnHarmlessly) {
  ScratchFolder folder;
  WriteConstantWave(folder.Path() / "Ballhit1.wav", 8192, 100);
  // A device that refuses every rate stands for a machine without sound.
  SharedAudioOutput speakers(std::make_unique<OfflineAudioOutput>(1, 0));
  ModuleMusicLibrary music(speakers.NewPart());
  WaveEffectPlayer effects(folder.Path(), speakers.NewPart());
  EXPECT_FALSE(music.OpenOutput(44100));
  effects.PlayEffect("Ballhit1");
  EXPECT_FALSE(effects.HasOutput());
  EXPECT_FALSE(speakers.DeviceOpen());
}

}  // namespace
}  // namespace korvane
