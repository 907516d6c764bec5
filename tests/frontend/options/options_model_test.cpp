// The options model and its table: what the menus offer, and how choices, toggles and the stored
// options reach the match state and the listeners.
#include "frontend/options/options_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvane {
namespace {

TEST(OptionTable, MenuItemsNameTheLowestDefaultAndHighestValues) {
  const struct {
    OptionId id;
    int value;
    const char* text;
  } cases[] = {
      {OptionId::Speed, 1, "&1 (Slow)"},       {OptionId::Speed, 3, "&3"},
      {OptionId::Speed, 5, "&5 (Default)"},    {OptionId::Speed, 9, "&9 (Fast)"},
      {OptionId::MusicVolume, 0, "&0 (Mute)"}, {OptionId::MusicVolume, 4, "&4 (Default)"},
      {OptionId::MusicVolume, 7, "&7"},        {OptionId::MusicVolume, 8, "&8 (Loud)"},
  };
  for (const auto& c : cases) EXPECT_EQ(MenuItemText(FieldOf(c.id), c.value), c.text);
}

class OptionsModelTest : public ::testing::Test {
 protected:
  OptionsModelTest() {
    model.AddListener([this](OptionId id) { changed.push_back(FieldOf(id).name); });
  }
  Options options{};
  OptionsModel model{options};
  std::vector<std::string_view> changed;
};

// Start-up takes every choice, and the toggles that are on, as if chosen from the menus.
TEST_F(OptionsModelTest, RestoringAnnouncesEveryChoiceAndTheTogglesThatAreOn) {
  options.soundsOn = 1;  // whatever was there before: the stored value wins
  model.Restore(Options{9, 0, 0, 1, 1});
  EXPECT_EQ(options, (Options{9, 0, 0, 1, 1}));
  EXPECT_EQ(changed,
            (std::vector<std::string_view>{"speed", "musicVolume", "assistantsOn", "hardCpu"}));
}

// Choosing the value in force still announces it (the status line starts again); a toggle flips.
TEST_F(OptionsModelTest, ChoicesAndTogglesChangeTheMatchStatesOptions) {
  model.Choose(OptionId::Speed, 7);
  model.Choose(OptionId::Speed, 7);
  EXPECT_EQ(options.speed, 7);
  model.Toggle(OptionId::HardCpu);
  EXPECT_EQ(options.hardCpu, 1);
  EXPECT_EQ(model.Value(OptionId::HardCpu), 1);
  model.Toggle(OptionId::HardCpu);
  EXPECT_EQ(options.hardCpu, 0);
  EXPECT_EQ(changed, (std::vector<std::string_view>{"speed", "speed", "hardCpu", "hardCpu"}));
}

// A replay's options are put in force and announced where they differ; the player's own stay aside
// (and are what is kept) until they are taken back, announced again.
TEST_F(OptionsModelTest, ReplayOptionsAreLentAndTakenBack) {
  model.Restore(Options{2, 6, 1, 0, 0});
  changed.clear();
  model.Lend(Options{9, 6, 1, 1, 0});
  EXPECT_TRUE(model.Lent());
  EXPECT_EQ(options, (Options{9, 6, 1, 1, 0}));
  EXPECT_EQ(model.PlayersOptions(), (Options{2, 6, 1, 0, 0}));
  model.Lend(Options{9, 6, 0, 1, 0});  // a change during the replay
  EXPECT_EQ(model.PlayersOptions(), (Options{2, 6, 1, 0, 0}));
  EXPECT_EQ(changed, (std::vector<std::string_view>{"speed", "assistantsOn", "soundsOn"}));
  changed.clear();
  model.TakeBack();
  EXPECT_FALSE(model.Lent());
  EXPECT_EQ(options, (Options{2, 6, 1, 0, 0}));
  EXPECT_EQ(model.PlayersOptions(), options);
  EXPECT_EQ(changed, (std::vector<std::string_view>{"speed", "soundsOn", "assistantsOn"}));
  model.TakeBack();  // nothing lent: nothing changes
  EXPECT_EQ(changed.size(), 3u);
}

}  // namespace
}  // namespace korvane
