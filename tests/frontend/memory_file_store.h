// A file store kept in memory for tests: files by path, folders made on demand, and faults the test
// sets for a path.
#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "platform/file_store.h"

namespace korvane::testing {

// Of the operations, only Remove, List and Exists never look at `faults`; all the others first
// check for a fault set on the path they are given, so a test can make reads, writes or folder
// creation fail there with a chosen status.
class MemoryFileStore final : public FileStore {
 public:
  FileContent Read(const std::filesystem::path& file, std::size_t limit) const override {
    // A fault set for the path wins over a stored file, and the read then gives back no bytes.
    if (const auto fault = faults.find(file); fault != faults.end()) return {fault->second, {}};
    const auto found = files.find(file);
    if (found == files.end()) return {{FileFault::Missing, "No such file or directory"}, {}};
    // A file longer than `limit` gives TooBig together with its first `limit` bytes; for example,
    // a 10-byte file read with a limit of 4 returns the fault and the first 4 bytes.
    if (found->second.size() > limit) {
      return {{FileFault::TooBig, "too big"}, found->second.substr(0, limit)};
    }
    return {{}, found->second};
  }
  FileStatus Replace(const std::filesystem::path& file, std::string_view content) override {
    if (const auto fault = faults.find(file); fault != faults.end()) return fault->second;
    // Unlike AppendLine, Replace makes no folders: the parent must already be in `folders`
    // (through MakeFolder, AppendLine or Put), or nothing is stored and Missing comes back.
    if (!folders.contains(file.parent_path())) {
      return {FileFault::Missing, "No such file or directory"};
    }
    files[file] = std::string(content);
    ++writes;
    return {};
  }
  FileStatus AppendLine(const std::filesystem::path& file, std::string_view line) override {
    if (const auto fault = faults.find(file); fault != faults.end()) return fault->second;
    MakeFolder(file.parent_path());
    std::string& bytes = files[file];
    // A new line always starts on its own line, even when the stored bytes lack a final newline;
    // for example, "a" followed by the line "b" becomes "a\nb\n".
    if (!bytes.empty() && bytes.back() != '\n') bytes += '\n';
    bytes += line;
    bytes += '\n';
    ++writes;
    return {};
  }
  FileStatus MakeFolder(const std::filesystem::path& folder) override {
    if (const auto fault = faults.find(folder); fault != faults.end()) return fault->second;
    // Records the folder and each folder above it, stopping before the root or an empty path; for
    // example, "/x/y" records "/x/y" and "/x".
    for (std::filesystem::path up = folder; !up.empty() && up != up.root_path();
         up = up.parent_path()) {
      folders.insert(up);
    }
    return {};
  }
  FileStatus Remove(const std::filesystem::path& file) override {
    if (files.erase(file) == 0) return {FileFault::Missing, "No such file or directory"};
    return {};
  }
  std::vector<std::string> List(const std::filesystem::path& folder) const override {
    std::vector<std::string> names;
    for (const auto& [path, bytes] : files) {
      // Only files directly inside `folder` are listed, never folders, in the map's path order.
      if (path.parent_path() == folder) names.push_back(path.filename().string());
    }
    return names;
  }
  bool Exists(const std::filesystem::path& path) const override {
    return files.contains(path) || folders.contains(path);
  }

  // Writes a file as if it had been there all along, making its folders.
  void Put(const std::filesystem::path& file, std::string bytes) {
    // The result of MakeFolder is ignored, so a fault on the folder still lets the file be stored;
    // Put also leaves `writes` unchanged.
    MakeFolder(file.parent_path());
    files[file] = std::move(bytes);
  }

  std::map<std::filesystem::path, std::string> files;
  std::set<std::filesystem::path> folders;
  std::map<std::filesystem::path, FileStatus> faults;  // what any operation on the path gives
  // Counts only successful Replace and AppendLine calls.
  int writes = 0;
};

}  // namespace korvane::testing
