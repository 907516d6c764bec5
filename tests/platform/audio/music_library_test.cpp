// The module music library: its seven operations, handle 0, bad files and the output's mix rate.
#include <gtest/gtest.h>

#include <cmath>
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

// Each test gets a fresh library that owns an OfflineAudioOutput, plus a small song written into a
// scratch folder. The raw `output` pointer lets tests pull the mix by hand.
class MusicLibraryTest : public ::testing::Test {
 protected:
  MusicLibraryTest() {
    auto owned = std::make_unique<OfflineAudioOutput>();
    // Taken before the move: once the library owns the output, this pointer is the only way to
    // reach it. It stays valid because `music` is declared after `folder` and `output` and so is
    // destroyed first.
    output = owned.get();
    music = std::make_unique<ModuleMusicLibrary>(std::move(owned));
    songPath = (folder.Path() / "song.xm").string();
    testing::WriteSmallSong(songPath);
  }

  // Pulls `frames` stereo frames and returns their RMS. Tests compare it with exactly 0.0 to mean
  // silence.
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
  // The output is reopened without a close between rates. Both ends, 8000 and 192000, are
  // accepted, and the buffer stays 512 frames at every rate.
  for (int32_t rate : {44100, 22050, 48000, 8000, 192000}) {
    SCOPED_TRACE(rate);
    EXPECT_TRUE(music->OpenOutput(rate));
    EXPECT_TRUE(output->IsOpen());
    EXPECT_EQ(output->Spec().rate, rate);
    EXPECT_EQ(output->Spec().bufferFrames, 512);
  }
}

TEST_F(MusicLibraryTest, InitFailsForRatesNoOutputCanPlay) {
  // These are the rates just past each end of 8000–192000, plus the largest int32. Each is refused
  // before the output opens.
  for (int32_t rate : {0, -44100, 7999, 192001, 2147483647}) {
    SCOPED_TRACE(rate);
    EXPECT_FALSE(music->OpenOutput(rate));
    EXPECT_FALSE(output->IsOpen());
  }
}

TEST(MusicLibraryOutput, InitFailsWhenTheOutputRefusesTheRate) {
  // This output refuses 22050 even though it lies within the library's own range. After that
  // failed open, the library can still open at 44100.
  ModuleMusicLibrary music(std::make_unique<OfflineAudioOutput>(44100, 48000));
  EXPECT_FALSE(music.OpenOutput(22050));
  EXPECT_TRUE(music.OpenOutput(44100));
}

TEST_F(MusicLibraryTest, HandleZeroDoesNothingInEveryCall) {
  ASSERT_TRUE(music->OpenOutput(44100));
  // Counted after opening, so only the four handle-0 calls below are measured. None of them may
  // take the lock.
  const int32_t locks = output->LockCount();
  music->StopSong(0);
  music->ReleaseSong(0);
  music->SetSongVolume(0, 256);
  music->PlaySong(0);
  EXPECT_EQ(output->LockCount(), locks);
  EXPECT_EQ(PullRms(2048), 0.0);
}

TEST_F(MusicLibraryTest, FilesThatAreNotSongsGiveHandleZero) {
  const std::vector<uint8_t> song = testing::SmallSong();
  // Every case is written over the same bad.xm in turn, so each load sees only its own bytes.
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
  ASSERT_TRUE(music->OpenOutput(44100));
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.what);
    const auto path = folder.Path() / "bad.xm";
    testing::WriteBytes(path, bad.bytes);
    EXPECT_EQ(music->LoadSong(path.string()), 0);
  }
  EXPECT_EQ(music->LoadSong((folder.Path() / "missing.xm").string()), 0);
  EXPECT_EQ(music->LoadSong(folder.Path().string()), 0);  // a folder
}

// A song cut anywhere loads as nothing or plays what it has: its samples stay in range, stopping
// it silences the output, and the library goes on playing a whole song afterwards.
TEST_F(MusicLibraryTest, ASongCutShortNeverCrashesTheLibrary) {
  const std::vector<uint8_t> song = testing::SmallSong();
  ASSERT_TRUE(music->OpenOutput(44100));
  // The cuts fall at 61, 340 and 400 bytes, and 40 bytes short of the whole song. A cut that loads
  // as handle 0 still passes, because calls on 0 do nothing.
  for (size_t length : {size_t{61}, size_t{340}, size_t{400}, song.size() - 40}) {
    SCOPED_TRACE(length);
    const auto path = folder.Path() / "cut.xm";
    testing::WriteBytes(path, std::string(song.begin(), song.begin() + static_cast<long>(length)));
    const int32_t handle = music->LoadSong(path.string());
    music->PlaySong(handle);
    for (float sample : output->Pull(2048)) {
      ASSERT_TRUE(std::isfinite(sample));
      ASSERT_LE(std::fabs(sample), 1.0f);
    }
    music->StopSong(handle);
    EXPECT_EQ(PullRms(1024), 0.0);
    music->ReleaseSong(handle);

    // The whole song must still sound after each cut one, showing the bad file left no state
    // behind.
    const int32_t whole = music->LoadSong(songPath);
    ASSERT_NE(whole, 0);
    music->PlaySong(whole);
    EXPECT_GT(PullRms(4096), 0.05);
    music->StopSong(whole);
    music->ReleaseSong(whole);
  }
}

TEST_F(MusicLibraryTest, APlayedSongIsHeardUntilStopped) {
  ASSERT_TRUE(music->OpenOutput(44100));
  const int32_t handle = music->LoadSong(songPath);
  ASSERT_NE(handle, 0);
  EXPECT_EQ(PullRms(2048), 0.0);  // loaded, not yet played
  music->PlaySong(handle);
  EXPECT_GT(PullRms(4096), 0.05);
  music->StopSong(handle);
  EXPECT_EQ(PullRms(2048), 0.0);
}

TEST_F(MusicLibraryTest, SongsRepeatAtTheirEnd) {
  ASSERT_TRUE(music->OpenOutput(44100));
  const int32_t handle = music->LoadSong(songPath);
  music->PlaySong(handle);
  // The small song's one pattern lasts 16 rows of 0.12 s; after ten times its length it still
  // plays.
  output->Pull(44100 * 20);
  // At 44100 frames a second the pull above spans 20 s. That is about 10.4 passes of the 1.92 s
  // pattern (16 rows × 0.12 s).
  EXPECT_GT(PullRms(4096), 0.05);
}

TEST_F(MusicLibraryTest, PlayingAgainStartsFromTheBeginning) {
  ASSERT_TRUE(music->OpenOutput(44100));
  const int32_t handle = music->LoadSong(songPath);
  music->PlaySong(handle);
  // These are the first 1024 frames after PlaySong. Playing again after 10000 more frames must
  // give them back with exact float equality, so play rewinds to the start.
  const std::vector<float> first = output->Pull(1024);
  output->Pull(10000);
  music->PlaySong(handle);
  EXPECT_EQ(output->Pull(1024), first);
}

TEST_F(MusicLibraryTest, AFreedSongFallsSilentAndItsHandleIsDead) {
  ASSERT_TRUE(music->OpenOutput(44100));
  const int32_t handle = music->LoadSong(songPath);
  music->PlaySong(handle);
  music->ReleaseSong(handle);
  EXPECT_EQ(PullRms(2048), 0.0);
  music->PlaySong(handle);
  music->SetSongVolume(handle, 256);
  EXPECT_EQ(PullRms(2048), 0.0);
  // The released handle is checked against a new one, so a stale handle can never reach a later
  // song.
  EXPECT_NE(music->LoadSong(songPath), handle);  // handles are never handed out twice
}

TEST_F(MusicLibraryTest, MasterVolumeScalesTheSongAtOnce) {
  ASSERT_TRUE(music->OpenOutput(44100));
  const int32_t handle = music->LoadSong(songPath);
  music->PlaySong(handle);
  music->SetSongVolume(handle, 256);
  // Discarding one 512-frame buffer after each change skips the ramp. The measured block then sits
  // wholly at the new volume: 64 of 256 gives a ratio of 0.25.
  output->Pull(512);
  const double full = PullRms(4096);
  music->SetSongVolume(handle, 64);
  output->Pull(512);  // the change is spread over the next buffer
  EXPECT_NEAR(PullRms(4096) / full, 0.25, 0.02);
  music->SetSongVolume(handle, 0);
  output->Pull(512);
  EXPECT_EQ(PullRms(4096), 0.0);
}

TEST_F(MusicLibraryTest, ASongPickedAtVolumeZeroIsSilentFromItsFirstSample) {
  ASSERT_TRUE(music->OpenOutput(44100));
  // The first song of a run, set to volume 0 right after it starts: nothing of it is heard.
  const int32_t first = music->LoadSong(songPath);
  music->PlaySong(first);
  music->SetSongVolume(first, 0);
  EXPECT_EQ(PullRms(1024), 0.0);
  music->StopSong(first);
  music->ReleaseSong(first);
  // The next song starts at the volume last asked for, even if the output pulls before its own
  // call.
  const int32_t next = music->LoadSong(songPath);
  music->PlaySong(next);
  // No SetSongVolume is called for `next`, yet it stays at 0. The volume carries over from the
  // released song rather than resetting.
  EXPECT_EQ(PullRms(1024), 0.0);
}

TEST_F(MusicLibraryTest, CloseShutsTheOutputAndReleasesTheSongs) {
  ASSERT_TRUE(music->OpenOutput(44100));
  const int32_t handle = music->LoadSong(songPath);
  music->PlaySong(handle);
  music->CloseOutput();
  EXPECT_FALSE(output->IsOpen());
  // Reopening succeeds, but the old handle was released by CloseOutput, so PlaySong on it stays
  // silent.
  ASSERT_TRUE(music->OpenOutput(44100));
  music->PlaySong(handle);
  EXPECT_EQ(PullRms(2048), 0.0);
}

TEST_F(MusicLibraryTest, ChangesReachTheMixerUnderTheOutputLock) {
  ASSERT_TRUE(music->OpenOutput(44100));
  const int32_t handle = music->LoadSong(songPath);
  const int32_t locks = output->LockCount();
  music->PlaySong(handle);
  music->SetSongVolume(handle, 100);
  music->StopSong(handle);
  music->ReleaseSong(handle);
  // LoadSong ran before `locks` was read. Each of the four later calls takes the output lock
  // exactly once, for four in all.
  EXPECT_EQ(output->LockCount(), locks + 4);
}

}  // namespace
}  // namespace korvane
