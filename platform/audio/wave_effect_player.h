// Sound effects by name from the wave files in the program's folder, on the game's audio output.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/effect_mixer.h"

namespace korvane {

// Plays "<folder>/<name>.wav". One effect sounds at a time, each new one cutting off the one
// playing; a missing or unreadable file is silent. Each file is read and converted once: all of
// them at start-up through Preload, any other on its first play.
class WaveEffectPlayer final : public EffectPlayer {
 public:
  // Opens `output` at `spec` at Preload or the first effect, and converts the waves to the rate it
  // runs at; without a device the effects play nowhere and the game goes on.
  WaveEffectPlayer(std::filesystem::path folder, std::unique_ptr<AudioOutput> output,
                   OutputSpec spec = {});
  ~WaveEffectPlayer() override;
  WaveEffectPlayer(const WaveEffectPlayer&) = delete;
  WaveEffectPlayer& operator=(const WaveEffectPlayer&) = delete;

  // Opens the output and reads the named wave files now, so that no effect of a match opens a
  // device or reads a file. Reads nothing when the output does not open.
  void Preload(std::span<const std::string_view> names);

  void PlayEffect(std::string_view name) override;
  // Stops the effect that is sounding, if any (a network match's effect its agreed play never
  // made).
  void CutEffect();

  // Whether effects are heard (false until the first effect has opened the output).
  bool HasOutput() const { return output_->IsOpen(); }
  // How many files were read so far (successfully or not).
  size_t FilesRead() const { return waves_.size(); }

 private:
  bool OpenOutputOnce();
  const std::vector<float>* Wave(std::string_view name);

  std::filesystem::path folder_;
  std::unique_ptr<AudioOutput> output_;
  OutputSpec spec_;
  bool outputTried_ = false;
  EffectMixer mixer_;
  // By sound name; nothing for a file that could not be read. Entries never move once made.
  std::map<std::string, std::optional<std::vector<float>>, std::less<>> waves_;
};

}  // namespace korvane
