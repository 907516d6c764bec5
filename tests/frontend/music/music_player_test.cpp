// The music player: the output at start-up, the songs of the Music folder, the random pick, the
// volume and the shut-down, with the library calls each makes.
#include "frontend/music/music_player.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/music/song_folder.h"
#include "frontend/status_text.h"
#include "platform/desktop/safe_file.h"
#include "tests/engine/fakes.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedRandom;

// Records every call, in order.
class RecordingMusic final : public MusicLibrary {
 public:
  explicit RecordingMusic(std::vector<std::string>& log) : log_(log) {}
  bool OpenOutput(int32_t rate) override {
    log_.push_back("Open " + std::to_string(rate));
    return opens;
  }
  int32_t LoadSong(const std::string& path) override {
    log_.push_back("Load " + path);
    // Every load answers with `nextHandle`; a test sets it to 0 for a song whose load fails.
    return nextHandle;
  }
  void PlaySong(int32_t h) override { log_.push_back("Play " + std::to_string(h)); }
  void StopSong(int32_t h) override { log_.push_back("Stop " + std::to_string(h)); }
  void ReleaseSong(int32_t h) override { log_.push_back("Free " + std::to_string(h)); }
  void SetSongVolume(int32_t h, int32_t v) override {
    log_.push_back("Volume " + std::to_string(h) + " " + std::to_string(v));
  }
  void CloseOutput() override { log_.push_back("Close"); }

  int32_t nextHandle = 7;
  bool opens = true;

 private:
  std::vector<std::string>& log_;
};

class MusicPlayerTest : public ::testing::Test {
 protected:
  MusicPlayerTest() {
    // The process id plus a counter that rises with each fixture give each test its own temporary
    // program folder. The remove_all call clears anything left there beforehand.
    static std::atomic<int> counter{0};
    program = fs::temp_directory_path() /
              ("korvane-music-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(program);
    fs::create_directories(program / "Music");
    // Volume 3 maps to the song volume 36 seen in the logs. The "old status" text lets a test tell
    // whether the status was rebuilt.
    state.musicAvailable = 1;
    state.options.musicVolume = 3;
    state.statusText = "old status";
  }
  ~MusicPlayerTest() override { fs::remove_all(program); }

  void AddFile(const std::string& name) { std::ofstream(program / "Music" / name) << "x"; }

  // The songs as the system lists the folder, which is the order the player numbers them in.
  std::vector<std::string> ListedOrder() { return ListSongs(files, program / "Music"); }

  // Each pick makes a fresh random source and a fresh player, so draws never carry over from one
  // call to the next. The callback logs "Status" before rebuilding, so the log shows where the
  // status update falls among the library calls. `drawsUsed` records how many draws the pick took.
  void Pick(const std::deque<double>& draws) {
    ScriptedRandom random;
    for (double draw : draws) random.Add(draw);
    MusicPlayer player(state, music, random, files, program);
    player.SetOnSongPicked([this] {
      log.push_back("Status");
      StatusText(state).Rebuild();
    });
    player.PlayRandomSong();
    drawsUsed = random.drawn;
  }

  std::string SongPath(const std::string& name) { return (program / "Music" / name).string(); }

  fs::path program;
  DiskFileStore files;
  MatchState state;
  std::vector<std::string> log;
  RecordingMusic music{log};
  int drawsUsed = 0;
};

TEST_F(MusicPlayerTest, SongsArePlainVisibleXmFilesInAnyLetterCaseInListingOrder) {
  // Only names ending in ".xm" in any letter case count, and never hidden names; the entry
  // "folder.xm" is a folder, so neither it nor the file inside it is a song.
  for (const char* name :
       {"b.xm", "A.XM", "c.Xm", "notes.txt", "d.xml", ".hidden.xm", ".xm", "xm"}) {
    AddFile(name);
  }
  fs::create_directory(program / "Music" / "folder.xm");
  AddFile("folder.xm/inner.xm");

  std::vector<std::string> expected;
  // The expected list is built from the directory listing itself, since the player numbers songs
  // in the order the system lists them, not by name.
  for (const auto& entry : fs::directory_iterator(program / "Music")) {
    const std::string name = entry.path().filename().string();
    if (name == "b.xm" || name == "A.XM" || name == "c.Xm") expected.push_back(name);
  }
  EXPECT_EQ(ListSongs(files, program / "Music"), expected);
}

TEST_F(MusicPlayerTest, ANameIsASongByItsEnding) {
  const struct {
    const char* name;
    bool song;
  } cases[] = {{"tune.xm", true},   {"TUNE.XM", true},   {"a.xM", true}, {"tune.xm.bak", false},
               {"tune.mod", false}, {".tune.xm", false}, {"txm", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(IsSongFileName(c.name), c.song) << c.name;
}

TEST_F(MusicPlayerTest, OneSongIsAlwaysPickedWithOneDraw) {
  AddFile("only.xm");
  // Even a draw near 1 picks the only song, and no second draw is taken.
  Pick({0.999});
  EXPECT_EQ(state.songName, "only.xm");
  EXPECT_EQ(drawsUsed, 1);
}

TEST_F(MusicPlayerTest, TwoSongsTakeOneOrTwoDraws) {
  AddFile("one.xm");
  AddFile("two.xm");
  const std::vector<std::string> listed = ListedOrder();
  const struct {
    std::deque<double> draws;
    size_t picked;
    int used;
  } cases[] = {
      {{0.0}, 0, 1},  // first draw lands on the first song: kept
      {{0.49}, 0, 1},
      {{0.5, 0.49}, 0, 2},  // first draw passes on, the second lands on the first song again
      {{0.5, 0.5}, 1, 2},
      {{0.99, 0.99}, 1, 2},
  };
  for (const auto& c : cases) {
    Pick(c.draws);
    EXPECT_EQ(state.songName, listed[c.picked]);
    EXPECT_EQ(drawsUsed, c.used);
  }
}

TEST_F(MusicPlayerTest, TheSecondDrawNamesThePositionInTheListing) {
  for (const char* name : {"a.xm", "b.xm", "c.xm", "d.xm", "e.xm"}) AddFile(name);
  const std::vector<std::string> listed = ListedOrder();
  for (size_t k = 0; k < 5; ++k) {
    // Each second draw falls in the middle of the k-th fifth; for example, k = 2 draws 0.5 and
    // must name listed[2].
    Pick({0.5, (static_cast<double>(k) + 0.5) / 5.0});
    EXPECT_EQ(state.songName, listed[k]);
  }
}

TEST_F(MusicPlayerTest, APickNamesTheSongInTheStatusThenReplacesTheSongAndSetsItsVolume) {
  AddFile("tune.xm");
  state.songHandle = 3;
  Pick({0.0});
  // The status is rebuilt first. Old handle 3 is then stopped and freed, the song is loaded by its
  // full path, and new handle 7 is played and given volume 36, which is 4 × 3 × 3.
  const std::vector<std::string> expected = {
      "Status", "Stop 3", "Free 3", "Load " + SongPath("tune.xm"), "Play 7", "Volume 7 36",
  };
  EXPECT_EQ(log, expected);
  EXPECT_EQ(state.songHandle, 7);
  EXPECT_EQ(state.statusText, BuildStatusText(state));
  EXPECT_NE(state.statusText.find("Now playing: tune.xm :: "), std::string::npos);
}

TEST_F(MusicPlayerTest, TheFirstPickStopsAndFreesHandleZero) {
  AddFile("tune.xm");
  state.options.musicVolume = 0;
  Pick({0.0});
  ASSERT_GE(log.size(), 6u);
  // Before any song has played, the handle is 0, and that 0 is still stopped and freed.
  EXPECT_EQ(log[1], "Stop 0");
  EXPECT_EQ(log[2], "Free 0");
  EXPECT_EQ(log[5], "Volume 7 0");  // picked at volume 0: silent
}

TEST_F(MusicPlayerTest, ASongThatFailsToLoadLeavesHandleZero) {
  AddFile("broken.xm");
  state.songHandle = 4;
  // A load giving handle 0 leaves the state at 0, yet play and volume are still sent to handle 0.
  music.nextHandle = 0;
  Pick({0.0});
  EXPECT_EQ(state.songHandle, 0);
  EXPECT_EQ(log[4], "Play 0");
  EXPECT_EQ(log[5], "Volume 0 36");
}

// The output opens only with a Music entry beside the program, at the command line's mix rate.
TEST_F(MusicPlayerTest, StartingTheOutputFollowsTheFolderAndTheCommandLine) {
  const struct {
    const char* commandLine;
    bool folder;
    bool opens;
    MusicStart result;
    std::vector<std::string> calls;
    uint8_t available;
  } cases[] = {
      {"", true, true, MusicStart::Opened, {"Open 44100"}, 1},
      {"22050", true, true, MusicStart::Opened, {"Open 22050"}, 1},
      {"22050", false, true, MusicStart::NoMusicFolder, {}, 0},
      {"", true, false, MusicStart::Refused, {"Open 44100"}, 0},
      {"fast please", true, true, MusicStart::BadCommandLine, {}, 0},
  };
  for (const auto& c : cases) {
    // Only this case removes the folder; it is made again at the end of the loop for the next
    // case.
    if (!c.folder) fs::remove_all(program / "Music");
    log.clear();
    music.opens = c.opens;
    state.musicAvailable = 1 - c.available;
    ScriptedRandom random;
    EXPECT_EQ(MusicPlayer(state, music, random, files, program).StartOutput(c.commandLine),
              c.result)
        << c.commandLine;
    EXPECT_EQ(log, c.calls) << c.commandLine;
    EXPECT_EQ(state.musicAvailable, c.available) << c.commandLine;
    fs::create_directories(program / "Music");
  }
}

// The volume and the shut-down reach the library only while there is music.
TEST_F(MusicPlayerTest, VolumeAndShutDownOnlyWithMusic) {
  ScriptedRandom random;
  MusicPlayer player(state, music, random, files, program);
  state.songHandle = 2;
  state.options.musicVolume = 8;
  player.FollowVolume();
  player.ShutDown();
  // The volume sent is 256, which is 4 × 8 × 8. Shutting down stops and frees the current handle,
  // then closes the output.
  EXPECT_EQ(log, (std::vector<std::string>{"Volume 2 256", "Stop 2", "Free 2", "Close"}));
  log.clear();
  state.musicAvailable = 0;
  player.FollowVolume();
  player.ShutDown();
  EXPECT_TRUE(log.empty());
}

TEST_F(MusicPlayerTest, NothingHappensWithoutSongsMusicOrFolder) {
  AddFile("not-a-song.txt");
  fs::create_directory(program / "Music" / "sub.xm");
  state.songName = "playing.xm";
  state.songHandle = 5;

  // Each of the four picks below meets one missing condition and is given no draws.
  Pick({});  // no song in the folder
  fs::remove_all(program / "Music");
  Pick({});  // no folder
  std::ofstream(program / "Music") << "a file named Music";
  Pick({});  // an entry named Music that is no folder
  fs::remove(program / "Music");
  fs::create_directory(program / "Music");
  AddFile("tune.xm");
  state.musicAvailable = 0;
  Pick({});  // music unavailable

  // None of the four calls the library, changes the song or rebuilds the status.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(state.songName, "playing.xm");
  EXPECT_EQ(state.songHandle, 5);
  EXPECT_EQ(state.statusText, "old status");
}

TEST(SongVolume, IsFourTimesTheSquareOfTheMusicVolume) {
  const int32_t expected[] = {0, 4, 16, 36, 64, 100, 144, 196, 256};
  // SongVolume(v) is 4 × v × v; for example, v = 3 gives 36.
  for (int16_t v = 0; v <= 8; ++v) EXPECT_EQ(SongVolume(v), expected[v]);
}

TEST(PickSongIndex, ADrawJustBelowOneNeverNamesAPositionPastTheLastSong) {
  ScriptedRandom random({0.9999999999999999, 0.9999999999999999});
  // With 32767 songs, two draws just below 1 must give index 32766, the last one, and not 32767.
  EXPECT_EQ(PickSongIndex(32767, random), 32766u);
}

}  // namespace
}  // namespace korvane
