// The game's own wave files and songs: each effect loads and sounds; each song plays two to three
// minutes before it starts over, seamlessly, never silent and never clipping, as loud as the
// others; and both are exactly what their generators make.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

#include "engine/sound_effects.h"
#include "platform/audio/wave_loader.h"
#include "tests/platform/audio/test_files.h"
#include "tools/soundgen/effect_sounds.h"
#include "tools/soundgen/wave_writer.h"
#include "tools/xm/song_render.h"
#include "tools/xm/songs.h"

namespace korvane {
namespace {

const std::filesystem::path kAssets = KORVANE_ASSET_DIR;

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
    const auto wave = LoadWaveForOutput(kAssets / (std::string(name) + ".wav"), 44100);
    ASSERT_TRUE(wave.has_value());
    const double seconds = static_cast<double>(wave->size()) / 2.0 / 44100.0;
    EXPECT_GT(seconds, 0.03);
    EXPECT_LT(seconds,
              0.8);  // the point sound must end within the unload's 400 ms linger or soon after
    EXPECT_GT(Peak(*wave), 0.2f);
    EXPECT_LE(Peak(*wave), 1.0f);
    distinct.insert(*wave);
  }
  EXPECT_EQ(distinct.size(), 6u);
}

TEST(ShippedSongs, AtLeastSixSongsAtFourOrMoreTempos) {
  const auto songs = ShippedSongs();
  EXPECT_GE(songs.size(), 6u);
  std::set<int32_t> tempos;
  for (const auto& path : songs) {
    const auto facts = xm::ReadSongFacts(path);
    ASSERT_TRUE(facts.has_value()) << path;
    tempos.insert(facts->tempo * 6 / facts->speed);
  }
  EXPECT_GE(tempos.size(), 4u);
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
    ASSERT_TRUE(soundgen::WriteMonoWave(fresh, effect.samples, soundgen::kEffectRate));
    EXPECT_EQ(testing::ReadBytes(fresh), testing::ReadBytes(kAssets / (effect.name + ".wav")));
  }
}

TEST(ShippedSongs, AreExactlyWhatTheSongWriterMakes) {
  const auto songs = xm::AllSongs();
  ASSERT_EQ(songs.size(), ShippedSongs().size());
  for (const auto& song : songs) {
    SCOPED_TRACE(song.fileName);
    const std::vector<uint8_t> fresh = xm::Serialize(song.module);
    EXPECT_EQ(std::string(fresh.begin(), fresh.end()),
              testing::ReadBytes(kAssets / "Music" / song.fileName));
  }
}

// Whole-song loudness at the default volume: every song inside one 3 dB band, and quiet enough
// that even the loudest music volume (four times the default) never reaches full scale.
constexpr double kQuietestSong = -33.5;  // dBFS
constexpr double kLoudestSong = -30.5;   // dBFS
constexpr double kSilence = -50.0;       // dBFS: next to nothing at the default volume

// Each song played by the game's music library at the default volume, from its start to two
// seconds past the point where it starts over. A low rate keeps this quick; the levels it gives
// are within a few tenths of a decibel of those at 44.1 kHz.
class ShippedSong : public ::testing::TestWithParam<std::filesystem::path> {
 protected:
  static constexpr int32_t kRate = 11025;
  static constexpr size_t kTwoSeconds = 2 * kRate * 2;  // samples, both channels

  static void ExpectNoSilentSecond(std::span<const float> played) {
    const auto tenths = xm::BlockRms(played, kRate / 10);
    for (size_t first = 0; first + 10 <= tenths.size(); ++first) {
      double sum = 0.0;
      for (size_t i = first; i < first + 10; ++i) sum += tenths[i] * tenths[i];
      ASSERT_GT(xm::Decibels(std::sqrt(sum / 10)), kSilence)
          << "silent for a second from " << static_cast<double>(first) / 10 << " s";
    }
  }

  // Every twentieth of a second around the seam sounds, and the two seconds after it are about
  // as loud as the two before.
  static void ExpectSeamless(std::span<const float> played, size_t seam) {
    const auto blocks =
        xm::BlockRms(played.subspan(seam - kTwoSeconds / 2, kTwoSeconds), kRate / 20);
    for (size_t i = 0; i < blocks.size(); ++i) {
      EXPECT_GT(xm::Decibels(blocks[i]), kSilence) << "a gap " << i * 50 << " ms into the seam";
    }
    const double before = xm::Decibels(xm::Rms(played.subspan(seam - kTwoSeconds, kTwoSeconds)));
    const double after = xm::Decibels(xm::Rms(played.subspan(seam, kTwoSeconds)));
    EXPECT_NEAR(after, before, 3.0) << "a jump in loudness where the song starts over";
  }
};

TEST_P(ShippedSong, LastsTwoToThreeMinutesAtTheCommonLoudnessAndStartsOverSeamlessly) {
  const auto facts = xm::ReadSongFacts(GetParam());
  ASSERT_TRUE(facts.has_value());
  const double seconds = facts->secondsBeforeRepeat;
  EXPECT_GE(seconds, 120.0);
  EXPECT_LE(seconds, 180.0);

  const auto played = xm::RenderSong(GetParam(), kRate, xm::kDefaultSongVolume, seconds + 2.0);
  ASSERT_FALSE(played.empty());
  const std::span<const float> all(played);
  const auto seam = static_cast<size_t>(std::lround(seconds * kRate)) * 2;

  const double loudness = xm::Decibels(xm::Rms(all.first(seam)));
  EXPECT_GE(loudness, kQuietestSong);
  EXPECT_LE(loudness, kLoudestSong);
  EXPECT_LT(xm::Peak(all) * 256 / xm::kDefaultSongVolume, 1.0)
      << "clips at the loudest music volume";
  ExpectNoSilentSecond(all);
  ExpectSeamless(all, seam);
}

std::string SongTestName(const ::testing::TestParamInfo<std::filesystem::path>& info) {
  std::string name;
  for (char c : info.param.stem().string()) {
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(EachSong, ShippedSong, ::testing::ValuesIn(ShippedSongs()), SongTestName);

}  // namespace
}  // namespace korvane
