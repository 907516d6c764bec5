// The options and settings files: exact bytes, round trips and files the game did not write.
#include <gtest/gtest.h>

#include "frontend/options/options_file.h"
#include "frontend/options/settings_file.h"

namespace korvane {
namespace {

// The options file is the five numbers, commas, CR LF.
TEST(OptionsFile, WritesOneLineWithCrLf) {
  EXPECT_EQ(FormatOptionsFile(kDefaultOptions), "5,4,1,1,0\r\n");
  EXPECT_EQ(FormatOptionsFile(Options{9, 0, 0, 1, 1}), "9,0,0,1,1\r\n");
}

TEST(OptionsFile, EveryValidOptionRoundTrips) {
  for (int16_t speed = 1; speed <= 9; ++speed) {
    for (int16_t volume = 0; volume <= 8; ++volume) {
      for (int flags = 0; flags < 8; ++flags) {
        const Options options{speed, volume, static_cast<uint8_t>(flags & 1),
                              static_cast<uint8_t>((flags >> 1) & 1),
                              static_cast<uint8_t>((flags >> 2) & 1)};
        EXPECT_EQ(ParseOptionsFile(FormatOptionsFile(options)), options);
      }
    }
  }
}

// A file that is short, not numbers or out of range gives the defaults as a whole.
TEST(OptionsFile, UnusableFilesGiveTheDefaults) {
  const char* bad[] = {"",
                       "\r\n",
                       "5,4,1,1",
                       "5,4,1,1,0,0\r\n",
                       "0,4,1,1,0",
                       "10,4,1,1,0",
                       "5,9,1,1,0",
                       "5,-1,1,1,0",
                       "5,4,2,1,0",
                       "5,4,1,1,x",
                       "5,4,1,1,0\r\n7",
                       "5 ,4,1,1,0",
                       "5.5,4,1,1,0",
                       "99999999999,4,1,1,0",
                       "5,,1,1,0",
                       "\xff\xfe"};
  for (const char* content : bad) {
    EXPECT_FALSE(ParseOptionsFile(content).has_value()) << content;
    FileContent file;
    file.bytes = content;
    EXPECT_EQ(OptionsOrDefaults(file), kDefaultOptions) << content;
  }
  // A file that is missing, too big or unreadable gives the defaults too, whatever bytes came.
  for (const FileFault fault : {FileFault::Missing, FileFault::TooBig, FileFault::Failed}) {
    FileContent file;
    file.status.fault = fault;
    file.bytes = "3,8,0,0,1\r\n";
    EXPECT_EQ(OptionsOrDefaults(file), kDefaultOptions);
  }
}

TEST(OptionsFile, AcceptsALineWithoutItsLineEnd) {
  EXPECT_EQ(ParseOptionsFile("3,8,0,0,1"), (Options{3, 8, 0, 0, 1}));
  EXPECT_EQ(ParseOptionsFile("3,8,0,0,1\n"), (Options{3, 8, 0, 0, 1}));
}

// The panel after window load is stored as #TRUE#,150,4000,0 and CR LF.
TEST(SettingsFile, WritesTheExactLine) {
  EXPECT_EQ(FormatSettingsFile(kDefaultPanelSettings), "#TRUE#,150,4000,0\r\n");
  EXPECT_EQ(FormatSettingsFile(PanelSettings{false, 600, 12000, 3}), "#FALSE#,600,12000,3\r\n");
}

TEST(SettingsFile, RoundTripsTheLimitsAtBothEnds) {
  const PanelSettings cases[] = {{true, 1, 1, 0}, {false, 600, 12000, 3}, {false, 150, 4000, 2}};
  for (const auto& settings : cases) {
    EXPECT_EQ(ParseSettingsFile(FormatSettingsFile(settings)), settings);
  }
}

TEST(SettingsFile, RejectsMalformedOrOutOfRangeFiles) {
  const char* bad[] = {"",
                       "#TRUE#,150,4000",
                       "#TRUE#,150,4000,0,1\r\n",
                       "TRUE,150,4000,0\r\n",
                       "#YES#,150,4000,0\r\n",
                       "#TRUE#,0,4000,0\r\n",
                       "#TRUE#,601,4000,0\r\n",
                       "#TRUE#,150,12001,0\r\n",
                       "#TRUE#,150,0,0\r\n",
                       "#TRUE#,150,4000,4\r\n",
                       "#TRUE#,150,4000,-1\r\n",
                       "#TRUE#,15a,4000,0\r\n",
                       "#TRUE#,150,4000,0\r\n#FALSE#,1,1,1\r\n"};
  for (const char* content : bad) {
    EXPECT_FALSE(ParseSettingsFile(content).has_value()) << content;
  }
}

}  // namespace
}  // namespace korvane
