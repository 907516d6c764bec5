// A match as a link: base64url both ways, a link that unpacks to the replay's very text, each kind
// of damaged link named, and a link short enough to send for a minute's match.
#include "frontend/replay/match_link.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/court_geometry.h"
#include "engine/headless_view.h"
#include "frontend/replay/match_recorder.h"
#include "platform/raw_deflate.h"
#include "tests/engine/service_fakes.h"

namespace korvane {
namespace {

// RFC 4648's vectors, and the two characters that differ from plain base64.
TEST(MatchLink, Base64UrlBothWays) {
  const struct {
    std::string bytes;
    const char* text;
  } cases[] = {
      {"", ""},           {"f", "Zg"},          {"fo", "Zm8"},          {"foo", "Zm9v"},
      {"foob", "Zm9vYg"}, {"fooba", "Zm9vYmE"}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff", "-_8"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Base64UrlText(c.bytes), c.text);
    EXPECT_EQ(Base64UrlBytes(c.text), c.bytes) << c.text;
  }
  EXPECT_EQ(Base64UrlBytes("Zg=="), "f");  // padding, as other tools write it
  for (const char* bad : {"Zm9v!", "Zm9+", "Zm9/", "Zm=9", "Zm9vY", "Z", "Zm 9v"}) {
    EXPECT_FALSE(Base64UrlBytes(bad)) << bad;
  }
}

std::string ReplayText() {
  Replay replay;
  replay.gameVersion = "1.1";
  replay.loops = 300;
  replay.generatorSeed = SeededGenerator{1234567890123u, 41};
  for (int i = 0; i < 60; ++i) replay.keys.push_back({static_cast<HeldKeys>(i % 7), 5});
  replay.end = {MatchEndKind::Tied, 300, 0, 0, 6000};
  return WriteReplayText(replay);
}

// The link is the page's address (without its fragment) and the packed replay, in characters an
// address keeps as they are; it unpacks to the very text.
TEST(MatchLink, UnpacksToTheReplaysText) {
  const std::string text = ReplayText();
  for (const char* page : {"https://example.org/korvane/", "https://example.org/korvane/#old",
                           "http://127.0.0.1:8080/index.html"}) {
    const std::string link = MatchLinkOf(text, page);
    const std::string base = std::string(page).substr(0, std::string(page).find('#'));
    ASSERT_TRUE(link.starts_with(base + "#watch=")) << link;
    EXPECT_EQ(
        link.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_",
                               base.size() + 7),
        std::string::npos);
    const UnpackedLink unpacked = UnpackMatchLink("  " + link + "\n");
    EXPECT_EQ(unpacked.fault, LinkFault::None);
    EXPECT_EQ(unpacked.text, text);
    const ReplayReadResult read = ReadUnpackedLink(unpacked);
    ASSERT_TRUE(read.replay) << read.error;
    EXPECT_EQ(WriteReplayText(*read.replay), text);
  }
}

// Each kind of bad link gives a message saying what is wrong; a cut or changed link gives the
// replay reader's own message for what it unpacked to.
TEST(MatchLink, BadLinksSayWhatIsWrong) {
  const std::string link = MatchLinkOf(ReplayText(), "https://example.org/korvane/");
  std::string changed = link;
  changed[link.size() - 40] = changed[link.size() - 40] == 'A' ? 'B' : 'A';
  const std::string tooBig = "https://example.org/#watch=" +
                             Base64UrlText(RawDeflate(std::string(kLargestLinkedReplay + 1, 'k')));
  const struct {
    const char* name;
    std::string link;
    LinkFault fault;
    const char* message;
  } cases[] = {
      {"no fragment", "https://example.org/korvane/", LinkFault::NotALink,
       "it is not a match link: a match link holds '#watch=' and the match after it"},
      {"nothing after it", "https://example.org/korvane/#watch=", LinkFault::Empty,
       "the link holds no match after '#watch='"},
      {"a character base64url lacks", link.substr(0, link.size() - 3) + "%2B",
       LinkFault::BadCharacter, "the link is damaged: it has characters a match link never has"},
      {"cut short", link.substr(0, link.size() - 30), LinkFault::Damaged,
       "the link is damaged or cut short: its replay does not unpack whole: the file is "
       "truncated"},
      {"cut to a few characters", link.substr(0, link.find('=') + 6), LinkFault::Damaged,
       "the link is damaged or cut short: its replay does not unpack whole: "},
      {"unpacks beyond a replay's size", tooBig, LinkFault::TooBig,
       "the link's replay is too big to be a replay"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const UnpackedLink unpacked = UnpackMatchLink(c.link);
    EXPECT_EQ(unpacked.fault, c.fault);
    const ReplayReadResult read = ReadUnpackedLink(unpacked);
    EXPECT_FALSE(read.replay);
    EXPECT_TRUE(read.error.starts_with(c.message)) << read.error;
  }
  // A changed character breaks the packed stream, or the text, or the match the text holds.
  const UnpackedLink unpacked = UnpackMatchLink(changed);
  EXPECT_TRUE(unpacked.fault == LinkFault::Damaged || unpacked.text != ReplayText());
}

// The page hands in what its own inflate made of a link: the same rules.
TEST(MatchLink, ReadsWhatThePageUnpacked) {
  const std::string text = ReplayText();
  EXPECT_TRUE(ReadUnpackedLink({text, LinkFault::None}).replay);
  // A stream damaged only after its whole text still holds a replay checked line by line.
  EXPECT_TRUE(ReadUnpackedLink({text, LinkFault::Damaged}).replay);
  const ReplayReadResult bad = ReadUnpackedLink({"korvane-replay\nformat 1\n", LinkFault::None});
  EXPECT_FALSE(bad.replay);
  EXPECT_TRUE(bad.error.starts_with("the file is truncated")) << bad.error;
}

// Keys that change every 4 to 12 frames at random: a busy player.
class BusyKeys final : public KeyboardState {
 public:
  explicit BusyKeys(unsigned seed) : rng_(seed) {}
  void Next() {
    if (--left_ > 0) return;
    left_ = 4 + static_cast<int>(rng_() % 9);
    held_ = static_cast<HeldKeys>(rng_());
  }
  bool IsHeld(PlayKey key) const override { return (held_ & KeyBit(key)) != 0; }

 private:
  std::mt19937 rng_;
  int left_ = 0;
  HeldKeys held_ = 0;
};

// A minute's match at the usual speed (3000 frames of 20 ms) against the hard computer, or of two
// busy people, the generator having drawn for the title before it, fits a link of 4 KB, which
// plays it whole.
TEST(MatchLink, AMinutesMatchFitsFourKilobytes) {
  for (const bool versus : {false, true}) {
    SCOPED_TRACE(versus ? "two people" : "against the computer");
    MatchState state;
    state.options = kDefaultOptions;
    state.options.hardCpu = 1;
    state.versus = versus ? 1 : 0;
    state.scoreLimit = 600;
    state.loopsLeft = -1;
    SetMeterBoxes(state);
    BusyKeys keys(2024);
    BusyKeys farKeys(1999);
    UniformRandom random(0x9E3779B97F4A7C15u);
    for (int i = 0; i < 4000; ++i) random.NextUniform();
    testing::RecordingEffects effects;
    testing::FakeClock clock;
    HeadlessView view;
    MatchServices services{keys, random, effects, clock, view};
    if (versus) services.farKeys = &farKeys;
    MatchRecorder recorder(services, &random);
    recorder.StartMatch(state);
    constexpr int64_t kMinute = 60000 / 20;
    for (int64_t frame = 1;; ++frame) {
      if (frame == kMinute) state.gameOver = 1;
      keys.Next();
      farKeys.Next();
      if (recorder.PlayPass(state).matchOver) break;
    }
    recorder.EndMatch(state);
    ASSERT_EQ(recorder.Recording().end.frames, kMinute);

    const std::string link =
        MatchLinkOf(WriteReplayText(recorder.Recording()), "https://example.org/korvane/");
    EXPECT_LE(link.size(), 4096u);
    const ReplayReadResult read = ReadUnpackedLink(UnpackMatchLink(link));
    ASSERT_TRUE(read.replay) << read.error;
    EXPECT_EQ(*read.replay, recorder.Recording());
  }
}

}  // namespace
}  // namespace korvane
