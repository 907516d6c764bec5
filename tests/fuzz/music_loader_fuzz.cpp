// Fuzzes the music library's song loader: any file given as a song loads or is refused without
// harm, and a song that loads plays, changes volume, stops and is freed.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/audio/module_music_library.h"
#include "platform/audio/offline_audio_output.h"

namespace {

// The bytes as a file in memory, reached by a path like any song in the music folder.
class MemoryFile {
 public:
  MemoryFile(const uint8_t* data, size_t size) : fd_(memfd_create("song.xm", 0)) {
    if (fd_ < 0) std::abort();
    size_t written = 0;
    while (written < size) {
      const ssize_t n = write(fd_, data + written, size - written);
      if (n <= 0) std::abort();
      written += static_cast<size_t>(n);
    }
  }
  ~MemoryFile() { close(fd_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }

 private:
  int fd_;
};

constexpr int32_t kRate = 22050;
constexpr int32_t kFramesPlayed = 4096;  // a fifth of a second: every row effect of a short song

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const MemoryFile song(data, size);
  auto output = std::make_unique<korvane::OfflineAudioOutput>();
  korvane::OfflineAudioOutput& device = *output;
  korvane::ModuleMusicLibrary music(std::move(output));
  if (!music.OpenOutput(kRate)) std::abort();

  const int32_t handle = music.LoadSong(song.Path());
  music.PlaySong(handle);
  music.SetSongVolume(handle, 256);
  const auto samples = device.Pull(kFramesPlayed);
  if (samples.size() != static_cast<size_t>(kFramesPlayed) * 2) std::abort();
  music.SetSongVolume(handle, 0);
  device.Pull(256);
  music.StopSong(handle);
  music.ReleaseSong(handle);
  music.CloseOutput();
  return 0;
}
