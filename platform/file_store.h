// The game's files in one place: read with a size cap, replaced whole and safely, a line added, a
// folder listed. The desktop keeps them on its file system; the page keeps them in the browser's
// storage. Every operation says how it went in the same way, and none throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

enum class FileFault : uint8_t {
  None,
  Missing,  // nothing by that name
  TooBig,   // longer than the reader's cap
  Failed,   // any other trouble; the reason says which
};

// How an operation went: Ok, or its fault with a reason in a few words ("No space left on device").
struct FileStatus {
  FileFault fault = FileFault::None;
  std::string reason;

  bool Ok() const { return fault == FileFault::None; }
};

struct FileContent {
  FileStatus status;
  // The whole file when the status is Ok; its first `limit` bytes when it is TooBig; else empty.
  std::string bytes;
};

class FileStore {
 public:
  virtual ~FileStore() = default;

  // The file's bytes, when it is a plain file of at most `limit` bytes.
  virtual FileContent Read(const std::filesystem::path& file, std::size_t limit) const = 0;
  // Writes the file whole: afterwards it holds the new content, or still the old one when the
  // write failed (a full disk, a crash), never a part of either. The folder must exist.
  virtual FileStatus Replace(const std::filesystem::path& file, std::string_view content) = 0;
  // Adds the line and a line end to the end of the file, which is made, with its folders, when
  // missing. A last line left without its end (by a crash) is ended first, so the new line stands
  // on a line of its own.
  virtual FileStatus AppendLine(const std::filesystem::path& file, std::string_view line) = 0;
  // Makes the folder and the folders above it that are missing.
  virtual FileStatus MakeFolder(const std::filesystem::path& folder) = 0;
  // Removes one file.
  virtual FileStatus Remove(const std::filesystem::path& file) = 0;
  // The names of the plain files in the folder, hidden ones included, in the order the store keeps
  // them (no sorting); none when the folder is missing or cannot be read.
  virtual std::vector<std::string> List(const std::filesystem::path& folder) const = 0;
  // Whether anything (a file, a folder, a link) is there by that name.
  virtual bool Exists(const std::filesystem::path& path) const = 0;
};

}  // namespace korvane
