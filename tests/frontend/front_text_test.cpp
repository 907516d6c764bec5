// The status text, its scrolling, and the command line's mix rate.
#include <gtest/gtest.h>

#include "frontend/mix_rate.h"
#include "frontend/status_text.h"

namespace korvane {
namespace {

// Speed 5 and music volume 4 come from kDefaultOptions. Rebuild writes into state.statusText. Each
// Scroll moves one leading character to the end and stores the result back in the state, so after
// two calls the text starts with "rvane".
TEST(StatusText, NamesSpeedVolumeAndSong) {
  MatchState state;
  state.options = kDefaultOptions;
  state.songName = "tune.xm";
  StatusText status(state);
  status.Rebuild();
  EXPECT_EQ(state.statusText,
            "Korvane 1.1 :: Speed 5 :: Music volume 4 :: Now playing: tune.xm :: ");
  EXPECT_EQ(status.Scroll(),
            "orvane 1.1 :: Speed 5 :: Music volume 4 :: Now playing: tune.xm :: K");
  EXPECT_EQ(state.statusText, status.Scroll());
  EXPECT_TRUE(state.statusText.starts_with("rvane"));
}

// Before the first song the text has two blanks between "Now playing:" and "::".
TEST(StatusText, BeforeTheFirstSongHasTwoBlanks) {
  // The state here has no song name set, so an empty name lies between the two blanks.
  MatchState state;
  state.options.speed = 9;
  state.options.musicVolume = 0;
  EXPECT_EQ(BuildStatusText(state),
            "Korvane 1.1 :: Speed 9 :: Music volume 0 :: Now playing:  :: ");
}

// Three turns of a three-character text bring it back to where it began. A single character and an
// empty text stay as they are.
TEST(StatusText, RotatesOneCharacterPerTick) {
  std::string text = "abc";
  RotateStatusText(text);
  EXPECT_EQ(text, "bca");
  RotateStatusText(text);
  RotateStatusText(text);
  EXPECT_EQ(text, "abc");
  std::string single = "x";
  RotateStatusText(single);
  EXPECT_EQ(single, "x");
  std::string empty;
  RotateStatusText(empty);
  EXPECT_EQ(empty, "");
}

// A song name in UTF-8 scrolls by whole characters, never splitting one.
TEST(StatusText, RotatesMultiByteCharactersWhole) {
  // "é" is two bytes and "€" is three; each moves to the end as one unit.
  std::string text = "\xC3\xA9t\xE2\x82\xAC";  // "é", "t", "€"
  RotateStatusText(text);
  EXPECT_EQ(text, "t\xE2\x82\xAC\xC3\xA9");
  RotateStatusText(text);
  EXPECT_EQ(text, "\xE2\x82\xAC\xC3\xA9t");
  // A lone continuation byte 0x80 is moved as a single character.
  std::string stray = "\x80z";
  RotateStatusText(stray);
  EXPECT_EQ(stray, "z\x80");
}

// A line of only blanks gives 44100, and blanks around a number are ignored. A fraction rounds
// half to even, so "22050.5" gives 22050 and "22051.5" gives 22052. "-5" is accepted. Exponents,
// two numbers and values above 2147483647 give nullopt.
TEST(MixRate, ConvertsTheWholeCommandLine) {
  struct Case {
    const char* line;
    std::optional<int32_t> rate;
  };
  const Case cases[] = {{"", 44100},
                        {"  ", 44100},
                        {"22050", 22050},
                        {" 48000 ", 48000},
                        {"22050.4", 22050},
                        {"22050.5", 22050},
                        {"22051.5", 22052},
                        {"-5", -5},
                        {"abc", std::nullopt},
                        {"22050 1", std::nullopt},
                        {"1e5", std::nullopt},
                        {"99999999999", std::nullopt},
                        {"2147483647", 2147483647}};
  for (const auto& c : cases) {
    // The line is printed in quotes so that its blanks show in a failure message.
    EXPECT_EQ(MixRateFromCommandLine(c.line), c.rate) << '"' << c.line << '"';
  }
}

}  // namespace
}  // namespace korvane
