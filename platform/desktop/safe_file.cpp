// The game's files on the desktop's file system.
#include "platform/desktop/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>

namespace korvane {

namespace {

constexpr std::size_t kReadChunk = 16 * 1024;

FileStatus Failure(int error) {
  const FileFault fault =
      error == ENOENT || error == ENOTDIR ? FileFault::Missing : FileFault::Failed;
  return {fault, std::strerror(error)};
}

FileStatus Failure(const std::error_code& error) {
  const bool missing =
      error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
  return {missing ? FileFault::Missing : FileFault::Failed, error.message()};
}

// Writes all of `content` to the open file; false with errno set when it could not.
bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Reads the open file to its end, or to one byte past the limit.
FileContent ReadAll(int fd, std::size_t limit) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return {Failure(errno), {}};
  if (!S_ISREG(status.st_mode)) return {{FileFault::Failed, "not a plain file"}, {}};
  FileContent content;
  // The size is only a hint: the file may grow or shrink while it is read.
  content.bytes.reserve(
      std::min(static_cast<std::size_t>(std::max<off_t>(status.st_size, 0)), limit) + 1);
  char chunk[kReadChunk];
  while (content.bytes.size() <= limit) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {Failure(errno), {}};
    if (got == 0) return content;
    content.bytes.append(chunk, static_cast<std::size_t>(got));
  }
  content.bytes.resize(limit);
  std::string reason = "longer than ";
  reason += std::to_string(limit);
  reason += " bytes";
  content.status = {FileFault::TooBig, std::move(reason)};
  return content;
}

void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The permissions a file made now gets: read and write for all, less the process's umask, which
// can only be read by setting it (once, before the store makes its first file).
mode_t NewFileMode() {
  static std::once_flag read;
  static mode_t mask = 022;
  std::call_once(read, [] {
    mask = ::umask(022);
    ::umask(mask);
  });
  return 0666 & ~mask;
}

// What the replacement of `file` gets: the permissions of the file it replaces, or those of a new
// file.
mode_t ReplacementMode(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode)) return status.st_mode & 07777;
  return NewFileMode();
}

// Whether the file's last byte ends a line (true for an empty file).
bool EndsWithLineEnd(int fd) {
  const off_t size = ::lseek(fd, 0, SEEK_END);
  if (size <= 0) return true;
  char last = '\n';
  return ::pread(fd, &last, 1, size - 1) != 1 || last == '\n';
}

}  // namespace

FileContent DiskFileStore::Read(const std::filesystem::path& file, std::size_t limit) const {
  // Not blocking on open: a named pipe in the file's place must not hold the game up.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {Failure(errno), {}};
  FileContent content = ReadAll(fd, limit);
  ::close(fd);
  return content;
}

FileStatus DiskFileStore::Replace(const std::filesystem::path& file, std::string_view content) {
  // Hidden, beside the file: ".Korvane.cfg.XXXXXX". Appended rather than added up, which an
  // optimising GCC 12 takes for overlapping copies (-Wrestrict).
  std::string hidden = ".";
  hidden += file.filename().string();
  hidden += ".XXXXXX";
  std::string temporary = file.parent_path() / hidden;
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return Failure(errno);
  const bool written =
      ::fchmod(fd, ReplacementMode(file)) == 0 && WriteAll(fd, content) && ::fsync(fd) == 0;
  const int writeError = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    const int error = written ? errno : writeError;
    ::unlink(temporary.c_str());
    return Failure(error);
  }
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return Failure(error);
  }
  SyncFolder(file.parent_path());
  return {};
}

FileStatus DiskFileStore::AppendLine(const std::filesystem::path& file, std::string_view line) {
  if (FileStatus folder = MakeFolder(file.parent_path()); !folder.Ok()) return folder;
  const int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return Failure(errno);
  // One write of the whole line. A crash can leave only the end of the file short of a line end;
  // the next line then starts on a line of its own, and the reader skips the damaged one.
  std::string whole = EndsWithLineEnd(fd) ? std::string() : std::string("\n");
  whole += line;
  whole += '\n';
  const bool written = WriteAll(fd, whole) && ::fsync(fd) == 0;
  const int error = errno;
  ::close(fd);
  if (!written) return Failure(error);
  return {};
}

FileStatus DiskFileStore::MakeFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return {FileFault::Failed, error.message()};  // a file in the way is no missing folder
  return {};
}

FileStatus DiskFileStore::Remove(const std::filesystem::path& file) {
  std::error_code error;
  if (std::filesystem::remove(file, error)) return {};
  if (error) return Failure(error);
  return {FileFault::Missing, std::strerror(ENOENT)};
}

std::vector<std::string> DiskFileStore::List(const std::filesystem::path& folder) const {
  std::vector<std::string> names;
  std::error_code error;
  // The directory iterator gives the entries in the order the file system keeps them (readdir
  // order), with no sorting.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    std::error_code statusError;
    if (it->is_regular_file(statusError) && !statusError) {
      names.push_back(it->path().filename().string());
    }
  }
  return names;
}

bool DiskFileStore::Exists(const std::filesystem::path& path) const {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace korvane
