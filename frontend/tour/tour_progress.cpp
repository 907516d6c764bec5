// The opponents the player has reached in the tour, remembered between runs.
#include "frontend/tour/tour_progress.h"

#include <algorithm>
#include <charconv>

#include "engine/opponents.h"

namespace korvane {

namespace {

constexpr std::string_view kHeader = "korvane-tour\n";
constexpr std::string_view kReached = "reached ";
constexpr std::size_t kLargestFile = 4096;

}  // namespace

// The level is clamped first, so 0 is written as "reached 1" and anything above kOpponentCount as
// kOpponentCount.
std::string TourProgressText(int reached) {
  return std::string(kHeader) + std::string(kReached) +
         std::to_string(std::clamp(reached, 1, kOpponentCount)) + "\n";
}

// Any text that is not the LF-ended header, "reached ", a number and one line end falls back to 1,
// the first opponent. A CR LF header fails this way.
int ReachedInText(std::string_view text) {
  if (!text.starts_with(kHeader)) return 1;
  text.remove_prefix(kHeader.size());
  if (!text.starts_with(kReached)) return 1;
  text.remove_prefix(kReached.size());
  int reached = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), reached);
  const std::string_view rest(end, static_cast<std::size_t>(text.data() + text.size() - end));
  if (error != std::errc() || (rest != "\n" && rest != "\r\n")) return 1;
  // A negative number passes from_chars, so "reached -3" is clamped to 1.
  return std::clamp(reached, 1, kOpponentCount);
}

int ReadReachedOpponent(const FileStore& files, const std::filesystem::path& file) {
  const FileContent content = files.Read(file, kLargestFile);
  // A failed read counts as having reached only the first opponent.
  return content.status.Ok() ? ReachedInText(content.bytes) : 1;
}

FileStatus RememberReached(FileStore& files, const std::filesystem::path& file, int level) {
  // Progress only rises. A level at or below the stored one returns a default FileStatus without
  // writing anything.
  if (level <= ReadReachedOpponent(files, file)) return {};
  // The folder is made before writing, and a failure there is returned with the file left
  // untouched.
  if (FileStatus made = files.MakeFolder(file.parent_path()); !made.Ok()) return made;
  return files.Replace(file, TourProgressText(level));
}

}  // namespace korvane
