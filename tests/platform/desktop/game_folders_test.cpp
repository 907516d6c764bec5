// Where the game reads its data and keeps Korvane.cfg and Game.cfg: an installed game (its data
// folder found from the program's folder) never writes where it is installed; a game in a folder
// of its own (a build folder) keeps its files there when it can.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/desktop/program_folder.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

const fs::path kInstalledData = "../share/games/korvane";

// Every entry under a folder, as paths relative to it.
std::set<fs::path> Entries(const fs::path& folder) {
  std::set<fs::path> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    entries.insert(fs::relative(entry.path(), folder));
  }
  return entries;
}

class GameFoldersTest : public ::testing::Test {
 protected:
  fs::path Root() const { return fs::path(root_.path().toStdString()); }
  fs::path User() const { return Root() / "home" / ".config" / "Korvane"; }
  fs::path Folder(const fs::path& relative) const {
    fs::create_directories(Root() / relative);
    return Root() / relative;
  }
  void File(const fs::path& relative) const {
    fs::create_directories((Root() / relative).parent_path());
    std::ofstream(Root() / relative) << "x";
  }

 private:
  QTemporaryDir root_;
};

enum class Expect { BesideProgram, InstalledData, UserFolder };

struct LayoutCase {
  const char* rule;
  fs::path program;            // under the temporary root
  fs::path installedData;      // created as a folder, if not empty
  fs::path fileInsteadOfData;  // created as a plain file, if not empty
  fs::path dataFromProgram;    // the compiled-in relative path
  Expect data;
  Expect config;
};

TEST_F(GameFoldersTest, InstalledGamesUseTheUserFolderAndBuildFoldersTheirOwn) {
  const LayoutCase cases[] = {
      {"a build folder keeps everything beside the program", "build/game", "", "", kInstalledData,
       Expect::BesideProgram, Expect::BesideProgram},
      {"an installed game reads its data under the prefix and writes in the user's folder",
       "usr/games", "usr/share/games/korvane", "", kInstalledData, Expect::InstalledData,
       Expect::UserFolder},
      {"a moved install finds its data from where the program is now", "opt/my games/games",
       "opt/my games/share/games/korvane", "", kInstalledData, Expect::InstalledData,
       Expect::UserFolder},
      {"a file where the data folder would be is no install", "odd/games", "",
       "odd/share/games/korvane", kInstalledData, Expect::BesideProgram, Expect::BesideProgram},
      {"without a compiled-in data path every folder is a build folder", "plain/games",
       "plain/share/games/korvane", "", "", Expect::BesideProgram, Expect::BesideProgram},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.rule);
    const fs::path program = Folder(c.program);
    if (!c.installedData.empty()) Folder(c.installedData);
    if (!c.fileInsteadOfData.empty()) File(c.fileInsteadOfData);
    const fs::path installTree = program.parent_path();
    const auto before = Entries(installTree);
    fs::remove_all(User());

    const GameFolders folders = ChooseGameFolders(program, c.dataFromProgram, User());

    const fs::path expectedData =
        c.data == Expect::InstalledData ? Root() / c.installedData : program;
    const fs::path expectedConfig = c.config == Expect::UserFolder ? User() : program;
    EXPECT_EQ(folders.data, expectedData);
    EXPECT_EQ(folders.config, expectedConfig);
    EXPECT_EQ(fs::is_directory(User()), c.config == Expect::UserFolder);
    EXPECT_EQ(Entries(installTree), before) << "the choice left something in the program's tree";
  }
}

// Root can write anywhere, so an unwritable folder is one no one can write: /proc/self.
TEST_F(GameFoldersTest, AnUnwritableBuildFolderKeepsItsOptionsInTheUserFolder) {
  const GameFolders folders = ChooseGameFolders("/proc/self", kInstalledData, User());
  EXPECT_EQ(folders.data, fs::path("/proc/self"));
  EXPECT_EQ(folders.config, User());
  EXPECT_TRUE(fs::is_directory(User()));
}

// Even when the user's folder cannot be made, an installed game does not fall back on the folders
// it is installed in: its writes fail there instead, which the game carries on after.
TEST_F(GameFoldersTest, AnInstalledGameNeverFallsBackOnItsInstallFolder) {
  const fs::path program = Folder("usr/games");
  Folder("usr/share/games/korvane");
  File("blocked");
  const fs::path user = Root() / "blocked" / "Korvane";
  const GameFolders folders = ChooseGameFolders(program, kInstalledData, user);
  EXPECT_EQ(folders.config, user);
  EXPECT_EQ(folders.data, Root() / "usr/share/games/korvane");
}

// The user's folder is Korvane/ in $XDG_CONFIG_HOME, or in ~/.config when that is not set.
TEST_F(GameFoldersTest, UserFolderFollowsTheConfigurationFolder) {
  const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
  const char* savedHome = std::getenv("HOME");
  const std::string restoreConfig = savedConfig ? savedConfig : "";
  const std::string restoreHome = savedHome ? savedHome : "";

  setenv("XDG_CONFIG_HOME", (Root() / "elsewhere").c_str(), 1);
  const fs::path fromXdg = UserConfigFolder();
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", (Root() / "home").c_str(), 1);
  const fs::path fromHome = UserConfigFolder();

  if (savedConfig) setenv("XDG_CONFIG_HOME", restoreConfig.c_str(), 1);
  if (savedHome) {
    setenv("HOME", restoreHome.c_str(), 1);
  } else {
    unsetenv("HOME");
  }
  EXPECT_EQ(fromXdg, Root() / "elsewhere" / "Korvane");
  EXPECT_EQ(fromHome, User());
}

}  // namespace
}  // namespace korvane
