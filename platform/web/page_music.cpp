// The music library of the page.
#include "platform/web/page_music.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace korvane {

// Any mix rate is accepted, and opening always succeeds.
bool PageMusicLibrary::OpenOutput(int32_t) {
  return true;
}

// The whole file is read into memory. A size error, an empty file, a file over kLargestSong or a
// short read each give 0, so 0 always means failure. Handles start at 1 and only grow, even after
// CloseOutput.
int32_t PageMusicLibrary::LoadSong(const std::string& path) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size == 0 || size > kLargestSong) return 0;
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return 0;
  const int32_t handle = nextHandle_++;
  songs_.emplace(handle, std::move(bytes));
  return handle;
}

void PageMusicLibrary::PlaySong(int32_t handle) {
  const auto song = songs_.find(handle);
  if (song == songs_.end()) return;
  output_.Play(song->second);
  playing_ = handle;
}

void PageMusicLibrary::StopSong(int32_t handle) {
  // Only the song that is sounding can be stopped, and handle 0 never matches.
  if (handle == 0 || handle != playing_) return;
  output_.Stop();
  playing_ = 0;
}

void PageMusicLibrary::ReleaseSong(int32_t handle) {
  StopSong(handle);
  songs_.erase(handle);
}

void PageMusicLibrary::SetSongVolume(int32_t handle, int32_t volume) {
  if (handle == 0 || handle != playing_) return;
  // The volume is clamped to 0..256 and mapped linearly, so 128 gives a gain of 0.5.
  output_.SetGain(static_cast<double>(std::clamp(volume, 0, 256)) / 256.0);
}

void PageMusicLibrary::CloseOutput() {
  if (playing_ != 0) output_.Stop();
  playing_ = 0;
  songs_.clear();
}

}  // namespace korvane
