// The game's own wave files and songs: each loads and sounds, the songs last a minute before
// repeating, and both are exactly what their generators make.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <libopenmpt/libopenmpt.hpp>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "engine/sound_effects.h"
#include "platform/audio/module_music_library.h"
#include "platform/audio/offline_audio_output.h"
#include "platform/audio/wave_loader.h"
#include "tests/platform/audio/test_files.h"
#include "tools/soundgen/effect_sounds.h"
#include "tools/soundgen/wave_writer.h"
#include "tools/xm/songs.h"

namespace korvane {
namespace {

// Every test reads the shipped files from this folder: the effect waves sit at its top and the
// songs in its Music subfolder.
const std::filesystem::path kAssets = KORVANE_ASSET_DIR;

// Lists only the .xm files directly inside Music, with no recursion, and sorts them so the order
// does not depend on how the directory is iterated.
std::vector<std::filesystem::path> ShippedSongs() {
  std::vector<std::filesystem::path> songs;
  for (const auto& entry : std::filesystem::directory_iterator(kAssets / "Music")) {
    if (entry.path().extension() == ".xm") songs.push_back(entry.path());
  }
  std::sort(songs.begin(), songs.end());
  return songs;
}

float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

TEST(ShippedWaves, EachEffectIsAShortAudibleWaveAndNoTwoAreAlike) {
  std::set<std::vector<float>> distinct;
  for (std::string_view name : {sound::kWallBounce, sound::kReturn, sound::kSmash,
                                sound::kLostCharge, sound::kPlayerPoint, sound::kComputerPoint}) {
    SCOPED_TRACE(name);
    // The loaded samples are counted as two interleaved channels at 44100 frames a second: 44100
    // samples make 0.5 s.
    const auto wave = LoadWaveForOutput(kAssets / (std::string(name) + ".wav"), 44100);
    ASSERT_TRUE(wave.has_value());
    const double seconds = static_cast<double>(wave->size()) / 2.0 / 44100.0;
    EXPECT_GT(seconds, 0.03);
    EXPECT_LT(seconds,
              0.8);  // the point sound must end within the unload's 400 ms linger or soon after
    EXPECT_GT(Peak(*wave), 0.2f);
    EXPECT_LE(Peak(*wave), 1.0f);
    // Identical sample vectors collapse into one set entry, so two effects that load the same
    // samples leave fewer than six.
    distinct.insert(*wave);
  }
  EXPECT_EQ(distinct.size(), 6u);
}

TEST(ShippedSongs, AtLeastThreeSongsEachAMinuteLongBeforeRepeatingAtDistinctTempos) {
  const auto songs = ShippedSongs();
  ASSERT_GE(songs.size(), 3u);
  std::set<double> tempos;
  for (const auto& path : songs) {
    SCOPED_TRACE(path.filename().string());
    std::ifstream file(path, std::ios::binary);
    std::ostringstream log;
    // Parse messages go to the string stream rather than the default log, and a file libopenmpt
    // cannot read throws.
    openmpt::module module(file, log);
    // The length libopenmpt measures up to the point where the song would repeat.
    EXPECT_GE(module.get_duration_seconds(), 60.0);
    EXPECT_GE(module.get_num_channels(), 4);
    // Tempo over speed follows how fast rows pass. Tempo 125 at speed 6 gives 20833.3, so two
    // songs with the same ratio count as one.
    tempos.insert(module.get_current_tempo() * 1000.0 / module.get_current_speed());
  }
  // Equal sizes mean no two songs start at the same row rate.
  EXPECT_EQ(tempos.size(), songs.size());
}

// The committed wave files and songs are exactly what korvane-soundgen and korvane-songs make now
// (run the regenerate-sounds or regenerate-music target after changing either).
TEST(ShippedWaves, AreExactlyWhatTheSoundGeneratorMakes) {
  const auto effects = soundgen::SynthesizeEffects();
  ASSERT_EQ(effects.size(), 6u);
  testing::ScratchFolder folder;
  for (const auto& effect : effects) {
    SCOPED_TRACE(effect.name);
    const auto fresh = folder.Path() / (effect.name + ".wav");
    // Written through the same writer and rate the regenerate step uses, so a change to synthesis
    // or to the wave header shows up as a byte difference.
    ASSERT_TRUE(soundgen::WriteMonoWave(fresh, effect.samples, soundgen::kEffectRate));
    // A missing asset reads as an empty string, so it fails this comparison rather than throwing.
    EXPECT_EQ(testing::ReadBytes(fresh), testing::ReadBytes(kAssets / (effect.name + ".wav")));
  }
}

TEST(ShippedSongs, AreExactlyWhatTheSongWriterMakes) {
  const auto songs = xm::AllSongs();
  // Comparing counts catches a stray or missing .xm in the folder, which the per-song checks below
  // would not see.
  ASSERT_EQ(songs.size(), ShippedSongs().size());
  for (const auto& song : songs) {
    SCOPED_TRACE(song.fileName);
    const std::vector<uint8_t> fresh = xm::Serialize(song.module);
    EXPECT_EQ(std::string(fresh.begin(), fresh.end()),
              testing::ReadBytes(kAssets / "Music" / song.fileName));
  }
}

TEST(ShippedSongs, EachLoadsInTheLibraryAndSoundsThroughout) {
  for (const auto& path : ShippedSongs()) {
    SCOPED_TRACE(path.filename().string());
    // The reference is taken before ownership moves into the library. It stays valid while music
    // lives and lets the test pull the rendered samples.
    auto owned = std::make_unique<OfflineAudioOutput>();
    OfflineAudioOutput& output = *owned;
    ModuleMusicLibrary music(std::move(owned));
    ASSERT_TRUE(music.OpenOutput(44100));
    const int32_t handle = music.LoadSong(path.string());
    // A handle of 0 means the song did not load.
    ASSERT_NE(handle, 0);
    music.PlaySong(handle);
    music.SetSongVolume(handle, 256);
    // Every 5-second stretch of the first minute is audible and none clips hard.
    for (int stretch = 0; stretch < 12; ++stretch) {
      SCOPED_TRACE(stretch);
      // Each pull of 44100 * 5 = 220500 continues where the last one stopped, so the twelve pulls
      // walk through the song in order.
      const std::vector<float> block = output.Pull(44100 * 5);
      EXPECT_GT(testing::Rms(block), 0.03);
      // Values above 1.0 are allowed up to 1.2, so only hard clipping fails.
      EXPECT_LT(Peak(block), 1.2f);
    }
  }
}

}  // namespace
}  // namespace korvane
