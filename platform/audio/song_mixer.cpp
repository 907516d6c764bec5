// Renders the songs that are playing into the music output.
#include "platform/audio/song_mixer.h"

#include <algorithm>
#include <libopenmpt/libopenmpt.hpp>

namespace korvane {

SongMixer::SongMixer() = default;
SongMixer::~SongMixer() = default;

void SongMixer::Prepare(int32_t rate, int32_t bufferFrames) {
  rate_ = rate;
  scratch_.assign(static_cast<size_t>(std::max(bufferFrames, 1)) * kOutputChannels, 0.0f);
}

void SongMixer::Add(int32_t handle, LoadedSong song) {
  songs_[handle] = std::move(song);
}

std::unique_ptr<openmpt::module> SongMixer::Remove(int32_t handle) {
  auto found = songs_.find(handle);
  if (found == songs_.end()) return nullptr;
  auto module = std::move(found->second.module);
  songs_.erase(found);
  return module;
}

void SongMixer::RemoveAll() {
  songs_.clear();
}

LoadedSong* SongMixer::Find(int32_t handle) {
  auto found = songs_.find(handle);
  return found == songs_.end() ? nullptr : &found->second;
}

void SongMixer::Render(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  for (auto& [handle, song] : songs_) {
    if (song.playing) MixSong(song, out);
  }
}

void SongMixer::MixSong(LoadedSong& song, std::span<float> out) {
  // A change of volume is spread over the buffer, so it is heard at once but without a click. A
  // song's first buffer has nothing to glide from: it starts at the volume asked for.
  const float from = song.heard ? song.appliedGain : song.gain;
  song.heard = true;
  const float step = (song.gain - from) / static_cast<float>(std::max<size_t>(out.size(), 1));
  size_t done = 0;
  while (done < out.size()) {
    const size_t frames = std::min(scratch_.size(), out.size() - done) / kOutputChannels;
    if (frames == 0) break;
    const size_t got =
        song.module->read_interleaved_stereo(rate_, frames, scratch_.data()) * kOutputChannels;
    for (size_t i = 0; i < got; ++i) {
      out[done + i] += scratch_[i] * (from + step * static_cast<float>(done + i));
    }
    if (got == 0) break;  // the song has ended (it does not, as songs repeat)
    done += got;
  }
  song.appliedGain = song.gain;
}

}  // namespace korvane
