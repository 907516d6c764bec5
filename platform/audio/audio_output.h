// An audio output stream: a device (or a stand-in) that pulls interleaved stereo samples from a
// renderer.
#pragma once

#include <cstdint>
#include <span>

namespace korvane {

// What an output is asked for: samples per second, and the frames handed over per callback.
struct OutputSpec {
  int32_t rate = 44100;
  int32_t bufferFrames = 512;
};

inline constexpr int kOutputChannels = 2;  // every output is stereo, 32-bit float, interleaved

// Fills an output buffer. Runs on the output's own thread, with the output's lock held.
class AudioRenderer {
 public:
  virtual ~AudioRenderer() = default;
  // Writes every sample of `out` (left, right, left, right, ...), silence included.
  virtual void Render(std::span<float> out) = 0;
};

// One output stream. The owning thread opens, closes and locks it; the renderer runs elsewhere.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Starts pulling from `renderer` at spec.rate; false when the output cannot be opened.
  virtual bool Open(const OutputSpec& spec, AudioRenderer& renderer) = 0;
  // Stops pulling; after it returns the renderer is no longer called. Closing a closed output is
  // harmless.
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // The rate and buffer the output runs at while open (it may have been opened by another user of
  // the same device, at that user's spec).
  virtual OutputSpec Spec() const = 0;
  // While locked, the renderer is not running and will not start.
  virtual void Lock() = 0;
  virtual void Unlock() = 0;
};

// Holds an output's lock for one scope.
class ScopedAudioLock {
 public:
  explicit ScopedAudioLock(AudioOutput& output) : output_(output) { output_.Lock(); }
  ~ScopedAudioLock() { output_.Unlock(); }
  ScopedAudioLock(const ScopedAudioLock&) = delete;
  ScopedAudioLock& operator=(const ScopedAudioLock&) = delete;

 private:
  AudioOutput& output_;
};

}  // namespace korvane
