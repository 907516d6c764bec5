// The history: one JSON object per line, read back whole, with damaged lines skipped one by one.
#include "frontend/records/match_record.h"

#include <gtest/gtest.h>

#include "engine/opponents.h"

namespace korvane {
namespace {

MatchRecord ScoreGame() {
  MatchRecord record;
  record.date = "2026-12-13T02:24:40Z";
  record.version = "1.1";
  record.hardCpu = 1;
  record.progressive = 2;
  record.scoreLimit = 150;
  record.playerScore = 158;
  record.computerScore = 96;
  record.frames = 31000;
  record.seconds = 125;
  record.end = MatchEndKind::Won;
  record.replay = "2026-12-13_02-24-40_P158-C96.kvreplay";
  record.personalBest = true;
  return record;
}

const char* const kScoreGameLine =
    R"({"date":"2026-12-13T02:24:40Z","version":"1.1","hardCpu":true,"progressive":2,)"
    R"("scoreLimit":150,"playerScore":158,"computerScore":96,"frames":31000,"seconds":125,)"
    R"("end":"won","replay":"2026-12-13_02-24-40_P158-C96.kvreplay","personalBest":true})";

// A match against the computer has no "versus" field; a match of two people names the side the
// game played.
TEST(HistoryLine, WritesOneObjectWithTheFieldsInOrder) {
  EXPECT_EQ(HistoryLine(ScoreGame()), kScoreGameLine);
  MatchRecord local = ScoreGame();
  local.versus = VersusSide::Local;
  std::string line = kScoreGameLine;
  line.insert(line.find("\"replay\""), "\"versus\":\"local\",");
  EXPECT_EQ(HistoryLine(local), line);
}

// A level of the tour names its opponent and where it left the tour, before the replay's name.
TEST(HistoryLine, ALevelOfTheTourNamesItsOpponentAndTheTour) {
  MatchRecord level = ScoreGame();
  level.opponent = 3;
  level.tour = TourMark{3, 2, 240};
  std::string line = kScoreGameLine;
  line.insert(line.find("\"replay\""),
              "\"opponent\":\"" + std::string(OpponentNumbered(3)->name) +
                  "\",\"tour\":{\"level\":3,\"livesLeft\":2,\"score\":240},");
  EXPECT_EQ(HistoryLine(level), line);
}

TEST(HistoryLine, ReadsBackWhatItWrote) {
  MatchRecord loop = ScoreGame();
  loop.scoreLimit = -1;
  loop.loops = 12000;
  loop.end = MatchEndKind::Tied;
  loop.replay.clear();
  loop.personalBest = false;
  loop.version = "weird \"version\"\\";
  MatchRecord guest = ScoreGame();
  guest.versus = VersusSide::Guest;
  guest.personalBest = false;
  guest.ending = "Player 2 left the match.";  // a network match's reason, written only when set
  MatchRecord level = ScoreGame();
  level.opponent = 10;
  level.tour = TourMark{10, 0, 2700};
  MatchRecord opponentOnly = ScoreGame();
  opponentOnly.opponent = 1;
  for (const MatchRecord& record : {ScoreGame(), loop, guest, level, opponentOnly}) {
    const HistoryLineRead read = ReadHistoryLine(HistoryLine(record));
    ASSERT_TRUE(read.record) << read.error;
    EXPECT_EQ(*read.record, record);
  }
}

// Each kind of damage is named; nothing else of the history is lost.
TEST(History, SkipsDamagedLinesWithAWarningAndKeepsTheRest) {
  const std::string good = kScoreGameLine;
  auto with = [&](const std::string& from, const std::string& to) {
    std::string line = good;
    return line.replace(line.find(from), from.size(), to);
  };
  struct Case {
    std::string line;
    const char* reason;
  };
  const Case cases[] = {
      {good.substr(0, 60), "not JSON"},  // cut off by a crash
      {"garbage", "not JSON"},
      {"[1,2]", "not a JSON object"},
      {with("\"end\":\"won\"", "\"end\":\"paused\""), "unknown \"end\" 'paused'"},
      {with("\"playerScore\":158", "\"playerScore\":-1"), "\"playerScore\" is out of range"},
      {with("\"frames\":31000", "\"frames\":1.5"), "\"frames\" is not a whole number"},
      {with("\"hardCpu\":true", "\"hardCpu\":1"), "\"hardCpu\" is not true or false"},
      {with("\"scoreLimit\":150,", ""), "needs one of \"scoreLimit\" and \"loops\""},
      {with("\"scoreLimit\":150,", "\"scoreLimit\":150,\"loops\":5,"),
       "needs one of \"scoreLimit\" and \"loops\""},
      {with("\"date\":\"2026-12-13T02:24:40Z\",", ""), "no \"date\""},
      {with("\"progressive\":2", "\"progressive\":4"), "\"progressive\" is out of range"},
      {with("\"seconds\":125", "\"seconds\":18446744073709551615"), "\"seconds\" is out of range"},
      {with("\"seconds\":125", "\"seconds\":99999999999999999999"),
       "\"seconds\" is not a whole number"},
      {with("\"replay\"", "\"versus\":\"both\",\"replay\""), "unknown \"versus\" 'both'"},
      {with("\"replay\"", "\"versus\":\"\",\"replay\""), "unknown \"versus\" ''"},
      {with("\"replay\"", "\"versus\":2,\"replay\""), "\"versus\" is not a text"},
      {with("\"replay\"", "\"opponent\":\"Nobody\",\"replay\""), "unknown \"opponent\" 'Nobody'"},
      {with("\"replay\"", "\"tour\":3,\"replay\""), "\"tour\" is not an object"},
      {with("\"replay\"", "\"tour\":{\"level\":11,\"livesLeft\":1,\"score\":0},\"replay\""),
       "\"level\" is out of range"},
      {with("\"replay\"", "\"tour\":{\"level\":1,\"score\":0},\"replay\""), "no \"livesLeft\""},
  };
  std::string text = good + "\n";
  for (const Case& c : cases) text += c.line + "\n";
  text += "\n" + good + "\r\n";  // a blank line is no record and no damage; CRLF is fine
  const History history = ReadHistory(text);
  ASSERT_EQ(history.matches.size(), 2u);
  EXPECT_EQ(history.matches[0], ScoreGame());
  EXPECT_EQ(history.matches[1], ScoreGame());
  ASSERT_EQ(history.warnings.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_NE(history.warnings[i].find("history line " + std::to_string(i + 2) + " skipped"),
              std::string::npos)
        << history.warnings[i];
    EXPECT_NE(history.warnings[i].find(cases[i].reason), std::string::npos) << history.warnings[i];
  }
}

// A line without the flag (written before it existed, or by hand) set no best.
TEST(HistoryLine, MissingBestFlagMeansNone) {
  std::string line = kScoreGameLine;
  line.replace(line.find(",\"personalBest\":true"), 20, "");
  const HistoryLineRead read = ReadHistoryLine(line);
  ASSERT_TRUE(read.record) << read.error;
  EXPECT_FALSE(read.record->personalBest);
}

}  // namespace
}  // namespace korvane
