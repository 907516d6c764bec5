// The module music library: its seven operations, handle 0, bad files and the output's mix rate.
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/module_music_library.h"
#include "platform/audio/offline_audio_output.h"
#include "tests/platform/audio/test_files.h"

namespace korvane {
namespace {

using testing::Rms;
using testing::ScratchFolder;

class MusicLibraryTest : public ::testing::Test {
 protected:
  MusicLibraryTest() {
    auto owned = std::make_unique<OfflineAudioOutput>();
    output = owned.get();
    music = std::make_unique<ModuleMusicLibrary>(std::move(owned));
    songPath = (folder.Path() / "song.xm").string();
    testing::WriteSmallSong(songPath);
  }

  double PullRms(int32_t frames) {
    const std::vector<float> block = output->Pull(frames);
    return Rms(block);
  }

  ScratchFolder folder;
  OfflineAudioOutput* output = nullptr;
  std::unique_ptr<ModuleMusicLibrary> music;
  std::string songPath;
};

TEST_F(MusicLibraryTest, InitOpensTheOutputAtTheMixRateGiven) {
  for (int32_t rate : {44100, 22050, 48000, 8000, 192000}) {
    SCOPED_TRACE(rate);
    EXPECT_NE(music->FSOUND_Init(rate, 11, 0), 0);
    EXPECT_TRUE(output->IsOpen());
    EXPECT_EQ(output->Spec().rate, rate);
    EXPECT_EQ(output->Spec().bufferFrames, 512);
  }
}

TEST_F(MusicLibraryTest, InitFailsForRatesNoOutputCanPlay) {
  for (int32_t rate : {0, -44100, 7999, 192001, 2147483647}) {
    SCOPED_TRACE(rate);
    EXPECT_EQ(music->FSOUND_Init(rate, 11, 0), 0);
    EXPECT_FALSE(output->IsOpen());
  }
}

TEST(MusicLibraryOutput, InitFailsWhenTheOutputRefusesTheRate) {
  ModuleMusicLibrary music(std::make_unique<OfflineAudioOutput>(44100, 48000));
  EXPECT_EQ(music.FSOUND_Init(22050, 11, 0), 0);
  EXPECT_NE(music.FSOUND_Init(44100, 11, 0), 0);
}

TEST_F(MusicLibraryTest, HandleZeroDoesNothingInEveryCall) {
  ASSERT_NE(music->FSOUND_Init(44100, 11, 0), 0);
  const int32_t locks = output->LockCount();
  music->FMUSIC_StopSong(0);
  music->FMUSIC_FreeSong(0);
  music->FMUSIC_SetMasterVolume(0, 256);
  music->FMUSIC_PlaySong(0);
  EXPECT_EQ(output->LockCount(), locks);
  EXPECT_EQ(PullRms(2048), 0.0);
}

TEST_F(MusicLibraryTest, FilesThatAreNotSongsGiveHandleZero) {
  const std::vector<uint8_t> song = testing::SmallSong();
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"text", "Extended Module: but nothing more of one"},
      {"cut in its header", std::string(song.begin(), song.begin() + 40)},
      {"a wave file", "RIFF\x24\0\0\0WAVEfmt "},
      {"zeros", std::string(4096, '\0')},
  };
  ASSERT_NE(music->FSOUND_Init(44100, 11, 0), 0);
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.what);
    const auto path = folder.Path() / "bad.xm";
    testing::WriteBytes(path, bad.bytes);
    EXPECT_EQ(music->FMUSIC_LoadSong(path.string()), 0);
  }
  EXPECT_EQ(music->FMUSIC_LoadSong((folder.Path() / "missing.xm").string()), 0);
  EXPECT_EQ(music->FMUSIC_LoadSong(folder.Path().string()), 0);  // a folder
}

TEST_F(MusicLibraryTest, ASongCutShortNeverCrashesTheLibrary) {
  const std::vector<uint8_t> song = testing::SmallSong();
  ASSERT_NE(music->FSOUND_Init(44100, 11, 0), 0);
  for (size_t length : {size_t{61}, size_t{340}, size_t{400}, song.size() - 40}) {
    SCOPED_TRACE(length);
    const auto path = folder.Path() / "cut.xm";
    testing::WriteBytes(path, std::string(song.begin(), song.begin() + static_cast<long>(length)));
    const int32_t handle = music->FMUSIC_LoadSong(path.string());
    music->FMUSIC_PlaySong(handle);
    output->Pull(2048);
    music->FMUSIC_StopSong(handle);
    music->FMUSIC_FreeSong(handle);
  }
}

TEST_F(MusicLibraryTest, APlayedSongIsHeardUntilStopped) {
  ASSERT_NE(music->FSOUND_Init(44100, 11, 0), 0);
  const int32_t handle = music->FMUSIC_LoadSong(songPath);
  ASSERT_NE(handle, 0);
  EXPECT_EQ(PullRms(2048), 0.0);  // loaded, not yet played
  music->FMUSIC_PlaySong(handle);
  EXPECT_GT(PullRms(4096), 0.05);
  music->FMUSIC_StopSong(handle);
  EXPECT_EQ(PullRms(2048), 0.0);
}

TEST_F(MusicLibraryTest, SongsRepeatAtTheirEnd) {
  ASSERT_NE(music->FSOUND_Init(44100, 11, 0), 0);
  const int32_t handle = music->FMUSIC_LoadSong(songPath);
  music->FMUSIC_PlaySong(handle);
  // The small song's one pattern lasts 16 rows of 0.12 s; after ten times its length it still
  // plays.
  output->Pull(44100 * 20);
  EXPECT_GT(PullRms(4096), 0.05);
}

TEST_F(MusicLibraryTest, PlayingAgainStartsFromTheBeginning) {
  ASSERT_NE(music->FSOUND_Init(44100, 11, 0), 0);
  const int32_t handle = music->FMUSIC_LoadSong(songPath);
  music->FMUSIC_PlaySong(handle);
  const std::vector<float> first = output->Pull(1024);
  output->Pull(10000);
  music->FMUSIC_PlaySong(handle);
  EXPECT_EQ(output->Pull(1024), first);
}

TEST_F(MusicLibraryTest, AFreedSongFallsSilentAndItsHandleIsDead) {
  ASSERT_NE(music->FSOUND_Init(44100, 11, 0), 0);
  const int32_t handle = music->FMUSIC_LoadSong(songPath);
  music->FMUSIC_PlaySong(handle);
  music->FMUSIC_FreeSong(handle);
  EXPECT_EQ(PullRms(2048), 0.0);
  music->FMUSIC_PlaySong(handle);
  music->FMUSIC_SetMasterVolume(handle, 256);
  EXPECT_EQ(PullRms(2048), 0.0);
  EXPECT_NE(music->FMUSIC_LoadSong(songPath), handle);  // handles are never handed out twice
}

TEST_F(MusicLibraryTest, MasterVolumeScalesTheSongAtOnce) {
  ASSERT_NE(music->FSOUND_Init(44100, 11, 0), 0);
  const int32_t handle = music->FMUSIC_LoadSong(songPath);
  music->FMUSIC_PlaySong(handle);
  music->FMUSIC_SetMasterVolume(handle, 256);
  output->Pull(512);
  const double full = PullRms(4096);
  music->FMUSIC_SetMasterVolume(handle, 64);
  output->Pull(512);  // the change is spread over the next buffer
  EXPECT_NEAR(PullRms(4096) / full, 0.25, 0.02);
  music->FMUSIC_SetMasterVolume(handle, 0);
  output->Pull(512);
  EXPECT_EQ(PullRms(4096), 0.0);
}

TEST_F(MusicLibraryTest, ASongPickedAtVolumeZeroIsSilentFromItsFirstSample) {
  ASSERT_NE(music->FSOUND_Init(44100, 11, 0), 0);
  // The first song of a run, set to volume 0 right after it starts: nothing of it is heard.
  const int32_t first = music->FMUSIC_LoadSong(songPath);
  music->FMUSIC_PlaySong(first);
  music->FMUSIC_SetMasterVolume(first, 0);
  EXPECT_EQ(PullRms(1024), 0.0);
  music->FMUSIC_StopSong(first);
  music->FMUSIC_FreeSong(first);
  // The next song starts at the volume last asked for, even if the output pulls before its own
  // call.
  const int32_t next = music->FMUSIC_LoadSong(songPath);
  music->FMUSIC_PlaySong(next);
  EXPECT_EQ(PullRms(1024), 0.0);
}

TEST_F(MusicLibraryTest, CloseShutsTheOutputAndReleasesTheSongs) {
  ASSERT_NE(music->FSOUND_Init(44100, 11, 0), 0);
  const int32_t handle = music->FMUSIC_LoadSong(songPath);
  music->FMUSIC_PlaySong(handle);
  music->FSOUND_Close();
  EXPECT_FALSE(output->IsOpen());
  ASSERT_NE(music->FSOUND_Init(44100, 11, 0), 0);
  music->FMUSIC_PlaySong(handle);
  EXPECT_EQ(PullRms(2048), 0.0);
}

TEST_F(MusicLibraryTest, ChangesReachTheMixerUnderTheOutputLock) {
  ASSERT_NE(music->FSOUND_Init(44100, 11, 0), 0);
  const int32_t handle = music->FMUSIC_LoadSong(songPath);
  const int32_t locks = output->LockCount();
  music->FMUSIC_PlaySong(handle);
  music->FMUSIC_SetMasterVolume(handle, 100);
  music->FMUSIC_StopSong(handle);
  music->FMUSIC_FreeSong(handle);
  EXPECT_EQ(output->LockCount(), locks + 4);
}

}  // namespace
}  // namespace korvane
