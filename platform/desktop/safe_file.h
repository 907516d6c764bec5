// The game's files on the desktop's file system: reads with a cap, whole-file writes that a crash
// or a full disk cannot cut short, lines added with a single write.
#pragma once

#include "platform/file_store.h"

namespace korvane {

// Each call stands alone, so any thread may use the store.
class DiskFileStore final : public FileStore {
 public:
  FileContent Read(const std::filesystem::path& file, std::size_t limit) const override;
  // Written under a temporary name beside the file, flushed to the disk and renamed into place.
  // A new file gets the usual permissions; one that is replaced keeps its own.
  FileStatus Replace(const std::filesystem::path& file, std::string_view content) override;
  // One write of the whole line, flushed to the disk before it counts.
  FileStatus AppendLine(const std::filesystem::path& file, std::string_view line) override;
  FileStatus MakeFolder(const std::filesystem::path& folder) override;
  FileStatus Remove(const std::filesystem::path& file) override;
  std::vector<std::string> List(const std::filesystem::path& folder) const override;
  bool Exists(const std::filesystem::path& path) const override;
};

}  // namespace korvane
