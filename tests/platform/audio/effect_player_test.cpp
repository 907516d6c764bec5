// Sound effects: played by name from the program's folder, one at a time, silent when missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/sound_effects.h"
#include "platform/audio/offline_audio_output.h"
#include "platform/audio/wave_effect_player.h"
#include "tests/platform/audio/test_files.h"

namespace korvane {
namespace {

using testing::ScratchFolder;
using testing::WriteConstantWave;

constexpr float kLevelA = 8192.0f / 32768.0f;
constexpr float kLevelB = -16384.0f / 32768.0f;

class EffectPlayerTest : public ::testing::Test {
 protected:
  EffectPlayerTest() {
    WriteConstantWave(folder.Path() / "Ballhit1.wav", 8192, 4410);
    WriteConstantWave(folder.Path() / "Score2.wav", -16384, 4410);
    auto owned = std::make_unique<OfflineAudioOutput>();
    output = owned.get();
    player = std::make_unique<WaveEffectPlayer>(folder.Path(), std::move(owned));
  }

  // Every sample of the block equals `level`.
  static bool AllAt(const std::vector<float>& block, float level) {
    return std::all_of(block.begin(), block.end(),
                       [&](float s) { return std::abs(s - level) < 1e-4f; });
  }

  ScratchFolder folder;
  OfflineAudioOutput* output = nullptr;
  std::unique_ptr<WaveEffectPlayer> player;
};

TEST_F(EffectPlayerTest, PlaysTheNamedWaveFileFromTheFolderThenFallsSilent) {
  player->PlayEffect("Ballhit1");
  EXPECT_TRUE(AllAt(output->Pull(4000), kLevelA));
  output->Pull(410);
  EXPECT_TRUE(AllAt(output->Pull(1024), 0.0f));
}

TEST_F(EffectPlayerTest, ANewEffectCutsOffThePlayingOne) {
  player->PlayEffect("Ballhit1");
  output->Pull(1000);
  player->PlayEffect("Score2");
  // Only the new effect sounds, from its start and for its whole length: nothing of the first is
  // mixed in.
  EXPECT_TRUE(AllAt(output->Pull(4410), kLevelB));
  EXPECT_TRUE(AllAt(output->Pull(512), 0.0f));
}

// Cut short, the sounding effect falls silent at once; a cut with nothing sounding, or before the
// output has opened, does nothing.
TEST_F(EffectPlayerTest, ACutSilencesTheSoundingEffect) {
  player->CutEffect();
  EXPECT_FALSE(player->HasOutput());
  player->PlayEffect("Ballhit1");
  EXPECT_TRUE(AllAt(output->Pull(1000), kLevelA));
  player->CutEffect();
  EXPECT_TRUE(AllAt(output->Pull(1024), 0.0f));
  player->CutEffect();
  player->PlayEffect("Score2");
  EXPECT_TRUE(AllAt(output->Pull(1000), kLevelB));
}

TEST_F(EffectPlayerTest, TheSameEffectTwiceInOneFrameRestartsIt) {
  player->PlayEffect("Ballhit1");
  output->Pull(4000);
  player->PlayEffect("Ballhit1");
  EXPECT_TRUE(AllAt(output->Pull(4410), kLevelA));
}

TEST_F(EffectPlayerTest, MissingOrUnplayableFilesAreSilentAndStopThePlayingEffect) {
  testing::WriteBytes(folder.Path() / "Miss.wav", "this is not a wave file");
  testing::WriteBytes(folder.Path() / "Ballhit3.wav", "");
  for (const char* name : {"Score1", "Miss", "Ballhit3"}) {
    SCOPED_TRACE(name);
    player->PlayEffect("Ballhit1");
    output->Pull(100);
    player->PlayEffect(name);
    EXPECT_TRUE(AllAt(output->Pull(1024), 0.0f));
  }
}

TEST_F(EffectPlayerTest, EachFileIsReadOnceAndKeptForLaterPlays) {
  player->PlayEffect("Ballhit1");
  output->Pull(4410);
  std::filesystem::remove(folder.Path() / "Ballhit1.wav");
  player->PlayEffect("Ballhit1");
  EXPECT_TRUE(AllAt(output->Pull(4000), kLevelA));
  EXPECT_EQ(player->FilesRead(), 1u);
}

TEST_F(EffectPlayerTest, AMissingFileIsLookedForOnlyOnce) {
  player->PlayEffect("Score1");
  WriteConstantWave(folder.Path() / "Score1.wav", 8192, 100);
  player->PlayEffect("Score1");
  EXPECT_TRUE(AllAt(output->Pull(512), 0.0f));
  EXPECT_EQ(player->FilesRead(), 1u);
}

TEST_F(EffectPlayerTest, WavesAreConvertedToTheOutputRate) {
  WriteConstantWave(folder.Path() / "Ballhit2.wav", 8192, 2205, 22050);
  player->PlayEffect("Ballhit2");
  const std::vector<float> block = output->Pull(4410 + 512);
  const auto frames =
      std::count_if(block.begin(), block.end(), [](float s) { return s > 0.1f; }) / 2;
  EXPECT_NEAR(static_cast<double>(frames), 4410.0, 20.0);
}

// Records the names it is asked to play.
class RecordingEffects final : public EffectPlayer {
 public:
  void PlayEffect(std::string_view name) override { names.emplace_back(name); }
  std::vector<std::string> names;
};

TEST_F(EffectPlayerTest, WithSoundsOffNothingIsPlayedAndNoFileIsRead) {
  Options options = kDefaultOptions;
  options.soundsOn = 0;
  RecordingEffects recorder;
  PlaySoundEffect(options, recorder, sound::kWallBounce);
  PlaySoundEffect(options, *player, sound::kWallBounce);
  EXPECT_TRUE(recorder.names.empty());
  EXPECT_EQ(player->FilesRead(), 0u);
  EXPECT_FALSE(player->HasOutput());  // not even the output was opened
  EXPECT_TRUE(AllAt(output->Pull(1024), 0.0f));

  options.soundsOn = 1;  // switched on: the next event plays
  PlaySoundEffect(options, *player, sound::kWallBounce);
  EXPECT_TRUE(AllAt(output->Pull(1024), kLevelA));
}

TEST(EffectPlayerWithoutDevice, PlaysNowhereReadsNothingAndDoesNotFail) {
  ScratchFolder folder;
  WriteConstantWave(folder.Path() / "Ballhit1.wav", 8192, 100);
  // An output that refuses every rate stands for a machine without a sound device.
  WaveEffectPlayer player(folder.Path(), std::make_unique<OfflineAudioOutput>(1, 0));
  player.PlayEffect("Ballhit1");
  EXPECT_FALSE(player.HasOutput());
  EXPECT_EQ(player.FilesRead(), 0u);
}

TEST_F(EffectPlayerTest, EffectsAreStartedUnderTheOutputLock) {
  player->PlayEffect("Ballhit1");
  const int32_t before = output->LockCount();
  player->PlayEffect("Score2");
  EXPECT_EQ(output->LockCount(), before + 1);
}

}  // namespace
}  // namespace korvane
