// The game's music library over libopenmpt.
#include "platform/audio/module_music_library.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <libopenmpt/libopenmpt.hpp>
#include <sstream>

namespace korvane {
namespace {

std::unique_ptr<openmpt::module> ReadModule(const std::string& path) {
  std::error_code error;
  // The error_code overload does not throw: a missing path or a folder gives nullptr, so LoadSong
  // hands back 0.
  if (!std::filesystem::is_regular_file(path, error)) return nullptr;
  try {
    std::ifstream file(path, std::ios::binary);
    if (!file) return nullptr;
    // The game keeps no log: libopenmpt's messages about odd files go nowhere.
    std::ostringstream discardedLog;
    auto module = std::make_unique<openmpt::module>(file, discardedLog);
    // In libopenmpt -1 repeats the song endlessly, which is how a song keeps playing after one
    // PlaySong.
    module->set_repeat_count(-1);
    return module;
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

ModuleMusicLibrary::ModuleMusicLibrary(std::unique_ptr<AudioOutput> output)
    : output_(std::move(output)) {}

ModuleMusicLibrary::~ModuleMusicLibrary() {
  CloseOutput();
}

bool ModuleMusicLibrary::OpenOutput(int32_t mixRate) {
  // Reopening first closes, which drops every loaded song: handles from before mean nothing
  // afterwards.
  CloseOutput();
  if (mixRate < kMinMixRate || mixRate > kMaxMixRate) return false;
  const OutputSpec spec{mixRate, 512};
  // Prepared before Open, without the lock, because nothing renders yet and the callback may start
  // as soon as Open returns.
  mixer_.Prepare(spec.rate, spec.bufferFrames);
  if (!output_->Open(spec, mixer_)) return false;
  const OutputSpec running = output_->Spec();
  // The output may already run at another user's spec; the mixer is then prepared again under the
  // lock, since it is already being pulled.
  if (running.rate != spec.rate || running.bufferFrames != spec.bufferFrames) {
    ScopedAudioLock lock(*output_);
    mixer_.Prepare(running.rate, running.bufferFrames);
  }
  return true;
}

int32_t ModuleMusicLibrary::LoadSong(const std::string& path) {
  auto module = ReadModule(path);
  if (!module) return 0;
  // Handles start at 1 and only count up, so 0 is never given out and stays "no song".
  const int32_t handle = nextHandle_++;
  ScopedAudioLock lock(*output_);
  // A new song starts at the loudness last asked for, so a quiet game does not blare between the
  // song's start and its own volume call.
  mixer_.Add(handle, LoadedSong{std::move(module), false, lastGain_, lastGain_});
  return handle;
}

void ModuleMusicLibrary::PlaySong(int32_t handle) {
  if (handle == 0) return;
  ScopedAudioLock lock(*output_);
  LoadedSong* song = mixer_.Find(handle);
  if (song == nullptr) return;
  // Order 0, row 0 is the song's beginning.
  song->module->set_position_order_row(0, 0);
  song->playing = true;
  song->heard = false;
}

void ModuleMusicLibrary::StopSong(int32_t handle) {
  if (handle == 0) return;
  ScopedAudioLock lock(*output_);
  if (LoadedSong* song = mixer_.Find(handle)) song->playing = false;
}

void ModuleMusicLibrary::ReleaseSong(int32_t handle) {
  if (handle == 0) return;
  // Declared outside the locked block so the module is destroyed after the lock is let go, and the
  // renderer does not wait on its freeing.
  std::unique_ptr<openmpt::module> released;
  {
    ScopedAudioLock lock(*output_);
    released = mixer_.Remove(handle);
  }
}

void ModuleMusicLibrary::SetSongVolume(int32_t handle, int32_t volume) {
  if (handle == 0) return;
  ScopedAudioLock lock(*output_);
  if (LoadedSong* song = mixer_.Find(handle)) {
    // 0..256 maps to a gain of 0..1: 128 gives 0.5, 300 is clamped to 1.0, -5 to 0.
    song->gain = static_cast<float>(std::clamp(volume, 0, 256)) / 256.0f;
    lastGain_ = song->gain;
  }
}

void ModuleMusicLibrary::CloseOutput() {
  // Closing first means the renderer is no longer called, so the songs can be removed without
  // taking the lock.
  output_->Close();
  mixer_.RemoveAll();
}

}  // namespace korvane
