// The page's music library: songs read whole from the page's file system and handed to the
// browser's player, one at a time, with the volume steps as gains; handle 0 and stale handles do
// nothing.
#include "platform/web/page_music.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace korvane {
namespace {

namespace fs = std::filesystem;

class Output final : public SongOutput {
 public:
  void Play(std::span<const uint8_t> module) override {
    calls.push_back("play " + std::string(module.begin(), module.end()));
  }
  void Stop() override { calls.push_back("stop"); }
  void SetGain(double gain) override { calls.push_back("gain " + std::to_string(gain)); }
  std::vector<std::string> calls;
};

class PageMusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("korvane_page_music_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(folder_);
    std::ofstream(folder_ / "One.xm") << "first";
    std::ofstream(folder_ / "Two.xm") << "second";
    std::ofstream(folder_ / "Empty.xm");
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Path(const char* name) const { return (folder_ / name).string(); }

  fs::path folder_;
  Output output_;
  PageMusicLibrary music_{output_};
};

TEST_F(PageMusicTest, PlaysOneSongAtATimeAtItsVolume) {
  ASSERT_TRUE(music_.OpenOutput(44100));
  const int32_t one = music_.LoadSong(Path("One.xm"));
  ASSERT_NE(one, 0);
  music_.PlaySong(one);
  music_.SetSongVolume(one, 64);
  music_.StopSong(one);
  music_.ReleaseSong(one);
  const int32_t two = music_.LoadSong(Path("Two.xm"));
  EXPECT_NE(two, one);
  music_.PlaySong(two);
  music_.SetSongVolume(two, 256);
  music_.SetSongVolume(two, 300);  // beyond full: full
  EXPECT_EQ(music_.Playing(), two);
  EXPECT_EQ(output_.calls,
            (std::vector<std::string>{"play first", "gain 0.250000", "stop", "play second",
                                      "gain 1.000000", "gain 1.000000"}));
  music_.CloseOutput();
  EXPECT_EQ(output_.calls.back(), "stop");
  EXPECT_EQ(music_.SongsLoaded(), 0u);
}

TEST_F(PageMusicTest, MissingOrEmptySongsAreNotLoaded) {
  for (const char* name : {"Missing.xm", "Empty.xm", ""}) {
    EXPECT_EQ(music_.LoadSong(Path(name)), 0) << name;
  }
  EXPECT_EQ(music_.SongsLoaded(), 0u);
}

// Handle 0 (no song), a released handle and a song that is not playing change nothing.
TEST_F(PageMusicTest, HandlesOfNoPlayingSongDoNothing) {
  const int32_t one = music_.LoadSong(Path("One.xm"));
  const int32_t two = music_.LoadSong(Path("Two.xm"));
  music_.PlaySong(two);
  output_.calls.clear();
  music_.PlaySong(0);
  music_.PlaySong(999);
  for (const int32_t handle : {0, one, 999}) {
    music_.StopSong(handle);
    music_.SetSongVolume(handle, 100);
    music_.ReleaseSong(handle);
  }
  EXPECT_TRUE(output_.calls.empty());
  EXPECT_EQ(music_.Playing(), two);
}

}  // namespace
}  // namespace korvane
