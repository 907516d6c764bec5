// The game's files on the file system: capped reads that say what went wrong, whole-file writes
// that replace or leave alone, lines added, folders listed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "platform/desktop/safe_file.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

class DiskFileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("korvane-files-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }

  static std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  size_t Entries() const {
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root)) ++entries;
    return entries;
  }

  fs::path root;
  DiskFileStore files;
};

// A read says whether the file is missing, too big (with its beginning) or unreadable, and why.
TEST_F(DiskFileStoreTest, ReadsUpToTheCapAndSaysWhatWentWrong) {
  std::ofstream(root / "Korvane.cfg", std::ios::binary) << "5,4,1,1,0\r\n";
  std::ofstream(root / "big.cfg", std::ios::binary) << std::string(5000, '1');
  fs::create_directory(root / "folder");
  const struct {
    const char* name;
    std::size_t limit;
    FileFault fault;
    std::string bytes;
  } cases[] = {
      {"Korvane.cfg", 4096, FileFault::None, "5,4,1,1,0\r\n"},
      {"Korvane.cfg", 11, FileFault::None, "5,4,1,1,0\r\n"},  // exactly the cap
      {"Korvane.cfg", 10, FileFault::TooBig, "5,4,1,1,0\r"},
      {"big.cfg", 4096, FileFault::TooBig, std::string(4096, '1')},
      {"missing.cfg", 4096, FileFault::Missing, ""},
      {"missing/Korvane.cfg", 4096, FileFault::Missing, ""},
      {"folder", 4096, FileFault::Failed, ""},
  };
  for (const auto& c : cases) {
    const FileContent content = files.Read(root / c.name, c.limit);
    EXPECT_EQ(content.status.fault, c.fault) << c.name << " " << c.limit;
    EXPECT_EQ(content.bytes, c.bytes) << c.name << " " << c.limit;
    EXPECT_EQ(content.status.reason.empty(), c.fault == FileFault::None) << c.name;
  }
}

// A write replaces the whole file; a write that cannot happen leaves things as they were and
// leaves no temporary file behind.
TEST_F(DiskFileStoreTest, WholeFileWritesReplaceOrLeaveAlone) {
  const fs::path file = root / "Korvane.cfg";
  EXPECT_TRUE(files.Replace(file, "a long first content\r\n").Ok());
  EXPECT_TRUE(files.Replace(file, "5,4,1,1,0\r\n").Ok());
  EXPECT_EQ(Bytes(file), "5,4,1,1,0\r\n");
  const FileStatus noFolder = files.Replace(root / "missing" / "Korvane.cfg", "x");
  EXPECT_EQ(noFolder.fault, FileFault::Missing);
  EXPECT_EQ(noFolder.reason, "No such file or directory");
  fs::create_directory(root / "Game.cfg");
  EXPECT_EQ(files.Replace(root / "Game.cfg", "x").fault, FileFault::Failed);
  EXPECT_TRUE(fs::is_directory(root / "Game.cfg"));
  EXPECT_EQ(Entries(), 2u);
}

// A replaced file keeps its permissions; a new one gets the usual ones, not a temporary file's.
TEST_F(DiskFileStoreTest, ReplacedFilesKeepTheirPermissions) {
  const fs::path file = root / "Game.cfg";
  const mode_t mask = ::umask(022);
  ASSERT_TRUE(files.Replace(file, "#TRUE#,150,4000,0\r\n").Ok());
  EXPECT_EQ(fs::status(file).permissions(), fs::perms(0644));
  fs::permissions(file, fs::perms(0640));
  ASSERT_TRUE(files.Replace(file, "#FALSE#,150,4000,0\r\n").Ok());
  EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640));
  ::umask(mask);
}

// Lines go at the end, each ended; a last line cut short is ended first; the folders are made.
TEST_F(DiskFileStoreTest, AppendedLinesStandOnLinesOfTheirOwn) {
  const fs::path file = root / "state" / "korvane" / "history.jsonl";
  EXPECT_TRUE(files.AppendLine(file, "one").Ok());
  std::ofstream(file, std::ios::app) << "cut sh";
  EXPECT_TRUE(files.AppendLine(file, "two").Ok());
  EXPECT_EQ(Bytes(file), "one\ncut sh\ntwo\n");
  if (fs::exists("/dev/full")) {
    const FileStatus full = files.AppendLine("/dev/full", "three");
    EXPECT_EQ(full.fault, FileFault::Failed);
    EXPECT_EQ(full.reason, "No space left on device");
  }
}

// Only plain files are listed; anything by a name exists, a link that leads nowhere included.
TEST_F(DiskFileStoreTest, ListsPlainFilesAndSeesEveryEntry) {
  std::ofstream(root / "a.xm") << "x";
  std::ofstream(root / ".hidden.xm") << "x";
  fs::create_directory(root / "folder.xm");
  fs::create_symlink(root / "nowhere", root / "dangling.xm");
  std::vector<std::string> listed = files.List(root);
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::string>{".hidden.xm", "a.xm"}));
  EXPECT_TRUE(files.List(root / "missing").empty());
  for (const char* name : {"a.xm", "folder.xm", "dangling.xm"}) {
    EXPECT_TRUE(files.Exists(root / name)) << name;
  }
  EXPECT_FALSE(files.Exists(root / "nowhere"));
}

TEST_F(DiskFileStoreTest, RemovesAFileOrSaysItIsMissing) {
  std::ofstream(root / "old.kvreplay") << "x";
  EXPECT_TRUE(files.Remove(root / "old.kvreplay").Ok());
  EXPECT_FALSE(fs::exists(root / "old.kvreplay"));
  EXPECT_EQ(files.Remove(root / "old.kvreplay").fault, FileFault::Missing);
  EXPECT_TRUE(files.MakeFolder(root / "a" / "b").Ok());
  EXPECT_TRUE(fs::is_directory(root / "a" / "b"));
  std::ofstream(root / "file") << "x";
  EXPECT_EQ(files.MakeFolder(root / "file" / "sub").fault, FileFault::Failed);
}

}  // namespace
}  // namespace korvane
