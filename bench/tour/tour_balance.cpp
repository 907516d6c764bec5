// The tour's balance, measured. For the computer of the Options menu (normal and hard) and each of
// the ten opponents: how often the scripted player of each skill wins a level (a score game to the
// level's points), and how each opponent plays (rally length, its returns with spin, smashes and
// boost frames per match). Then whether the figures make a ladder and ten distinct styles, and how
// far whole tours get with the tour's numbers. Every match is seeded: the figures are the same on
// every run and every machine. --matches, --tours and the tour's numbers change the sample.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/court_geometry.h"
#include "engine/headless_view.h"
#include "engine/match_loop.h"
#include "engine/opponents.h"
#include "engine/sound_effects.h"
#include "frontend/tour/tour_rules.h"
#include "platform/random_generator.h"
#include "tools/sim/skilled_player.h"

namespace korvane {
namespace {

constexpr long kLongestMatch = 200000;  // frames; a match that lasts longer counts as not won
constexpr double kAlike = 0.10;         // two figures closer than this share are alike

struct Settings {
  int matches = 200;
  int tours = 200;
  TourNumbers numbers;
  int only = -1;  // a single row of the table (0 and 1 the computers, 2.. the opponents)
};

// Who plays the far paddle in a row of the table.
struct Row {
  std::string name;
  uint8_t hardCpu = 0;
  uint8_t opponent = 0;
};

class PassSounds final : public EffectPlayer {
 public:
  void PlayEffect(std::string_view name) override {
    if (name == sound::kSmash) smashed = true;
  }
  bool smashed = false;
};

class StillClock final : public TickSource {
 public:
  uint32_t TickCount() const override { return 0; }
};

struct Tally {
  long matches = 0;
  long won = 0;
  long frames = 0;
  long rallies = 0;
  long spinReturns = 0;
  long smashes = 0;
  long boostFrames = 0;
  long pointsLetIn = 0;  // the opponent's points in the levels the player won

  void Add(const Tally& other) {
    matches += other.matches;
    won += other.won;
    frames += other.frames;
    rallies += other.rallies;
    spinReturns += other.spinReturns;
    smashes += other.smashes;
    boostFrames += other.boostFrames;
    pointsLetIn += other.pointsLetIn;
  }
};

struct MatchEnd {
  bool won = false;
  int16_t playerScore = 0;
  int16_t opponentScore = 0;
};

// The sideways speed a plain far return would leave: the flight's wall bounce, no spin.
int16_t PlainSpeed(int16_t position, int16_t speed, int low, int high) {
  const int next = position + speed;
  return (next <= low || next >= high) ? static_cast<int16_t>(-speed) : speed;
}

// One match of the player against the row's far paddle, counted into `tally`.
MatchEnd PlayMatch(const Row& row, const sim::PlayerSkill& skill, uint64_t seed, int16_t scoreLimit,
                   int16_t farScoreLimit, Tally& tally) {
  MatchState state;
  state.options = kDefaultOptions;
  state.options.hardCpu = row.hardCpu;
  state.opponent = row.opponent;
  state.scoreLimit = scoreLimit;
  state.farScoreLimit = farScoreLimit;
  state.loopsLeft = -1;
  SetMeterBoxes(state);
  sim::SkilledPlayer player(state, skill, seed ^ 0x5eedULL);
  UniformRandom random(seed);
  PassSounds sounds;
  StillClock clock;
  HeadlessView view;
  MatchServices services{player, random, sounds, clock, view};
  StartMatch(state, services);
  long frames = 0;
  for (bool over = false; !over && frames < kLongestMatch; ++frames) {
    player.Look();
    const Ball before = state.ball;
    const int16_t energyBefore = state.cpu.boostEnergy;
    const size_t pointsBefore = view.points.size();
    sounds.smashed = false;
    over = PlayPass(state, services).matchOver;
    if (view.points.size() != pointsBefore) continue;
    if (state.cpu.boostEnergy < energyBefore) ++tally.boostFrames;
    if (!(before.vz > 0 && state.ball.vz < 0)) continue;  // no far return in this frame
    if (sounds.smashed) ++tally.smashes;
    if (state.ball.vx != PlainSpeed(before.x, before.vx, 16, 624) ||
        state.ball.vy != PlainSpeed(before.y, before.vy, 16, 464)) {
      ++tally.spinReturns;
    }
  }
  const bool won =
      state.player.score >= scoreLimit && !(farScoreLimit > 0 && state.cpu.score >= farScoreLimit);
  ++tally.matches;
  tally.frames += frames;
  tally.rallies += static_cast<long>(view.points.size()) + 1;
  if (won) {
    ++tally.won;
    tally.pointsLetIn += state.cpu.score / kTourPointValue;
  }
  return {won, state.player.score, state.cpu.score};
}

std::vector<Row> Rows() {
  std::vector<Row> rows = {{"computer", 0, 0}, {"hard computer", 1, 0}};
  int number = 1;
  for (const OpponentStyle& opponent : Opponents()) {
    rows.push_back({std::to_string(number) + " " + std::string(opponent.name), 0,
                    static_cast<uint8_t>(number)});
    ++number;
  }
  return rows;
}

double PerMatch(long count, long matches) {
  return matches > 0 ? static_cast<double>(count) / static_cast<double>(matches) : 0.0;
}

double Percent(long part, long whole) {
  return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

// What a row shows: the win rate at each skill, then the opponent's figures per match.
struct RowFigures {
  std::string name;
  std::vector<double> wins;  // percent, weakest skill first
  double rally = 0;
  double spinReturns = 0;
  double smashes = 0;
  double boostFrames = 0;
  double pointsLetIn = 0;  // per level won
};

RowFigures MeasureRow(const Row& row, const Settings& settings) {
  const auto skills = sim::PlayerSkills();
  RowFigures figures{row.name, {}};
  Tally all;
  const auto levelScore = static_cast<int16_t>(settings.numbers.levelPoints * kTourPointValue);
  for (const sim::PlayerSkill& skill : skills) {
    Tally tally;
    for (int i = 0; i < settings.matches; ++i) {
      PlayMatch(row, skill, 1000 + static_cast<uint64_t>(i), levelScore, 0, tally);
    }
    figures.wins.push_back(Percent(tally.won, tally.matches));
    all.Add(tally);
  }
  figures.rally = PerMatch(all.frames, all.rallies);
  figures.spinReturns = PerMatch(all.spinReturns, all.matches);
  figures.smashes = PerMatch(all.smashes, all.matches);
  figures.boostFrames = PerMatch(all.boostFrames, all.matches);
  figures.pointsLetIn = PerMatch(all.pointsLetIn, all.won);
  return figures;
}

void PrintLevelTable(const std::vector<RowFigures>& rows) {
  std::printf("| far paddle |");
  for (const sim::PlayerSkill& skill : sim::PlayerSkills()) {
    std::printf(" %s wins |", std::string(skill.name).c_str());
  }
  std::printf(
      " rally (frames) | returns with spin | smashes | boost frames | points let in a won "
      "level |\n|---|");
  for (size_t i = 0; i < sim::PlayerSkills().size(); ++i) std::printf("---:|");
  std::printf("---:|---:|---:|---:|---:|\n");
  for (const RowFigures& row : rows) {
    std::printf("| %s |", row.name.c_str());
    for (const double wins : row.wins) std::printf(" %.1f%% |", wins);
    std::printf(" %.0f | %.1f | %.1f | %.0f | %.2f |\n", row.rally, row.spinReturns, row.smashes,
                row.boostFrames, row.pointsLetIn);
  }
}

// How far apart two figures are: percentage points for win rates, a share of the larger for the
// counts.
double Apart(double a, double b) {
  const double larger = std::max(std::abs(a), std::abs(b));
  return larger == 0 ? 0 : std::abs(a - b) / larger;
}

double MostApart(const RowFigures& a, const RowFigures& b) {
  double most = std::max({Apart(a.rally, b.rally), Apart(a.spinReturns, b.spinReturns),
                          Apart(a.smashes, b.smashes), Apart(a.boostFrames, b.boostFrames)});
  for (size_t s = 0; s < a.wins.size(); ++s) {
    most = std::max(most, std::abs(a.wins[s] - b.wins[s]) / 100.0);
  }
  return most;
}

// The ladder and the styles, checked on the figures; true when all hold.
bool PrintChecks(const std::vector<RowFigures>& rows) {
  const RowFigures& hard = rows[1];
  const RowFigures& first = rows[2];
  const RowFigures& last = rows.back();
  bool ok = true;
  auto check = [&ok](bool holds, const std::string& what) {
    std::printf("- %s: %s\n", holds ? "yes" : "NO", what.c_str());
    ok = ok && holds;
  };
  std::printf("\n");
  check(first.wins.front() > 50.0, "the weakest player beats the first opponent most of the time");
  check(last.wins.back() < 50.0,
        "the strongest player loses to the last opponent more often than not");
  bool ladder = true;
  bool harderThanHard = true;
  for (size_t s = 0; s < first.wins.size(); ++s) {
    for (size_t r = 3; r < rows.size(); ++r)
      ladder = ladder && rows[r].wins[s] <= rows[r - 1].wins[s];
    harderThanHard = harderThanHard && last.wins[s] <= hard.wins[s];
  }
  check(ladder, "each opponent is at least as hard as the one before, for every skill");
  check(harderThanHard,
        "the last opponent is at least as hard as the hard computer, for every skill");
  double closest = 2;
  std::string closestPair;
  for (size_t a = 2; a < rows.size(); ++a) {
    for (size_t b = a + 1; b < rows.size(); ++b) {
      const double apart = MostApart(rows[a], rows[b]);
      if (apart < closest) {
        closest = apart;
        closestPair = rows[a].name + " and " + rows[b].name;
      }
    }
  }
  char line[200];
  std::snprintf(line, sizeof line,
                "no two opponents alike: the closest pair, %s, differ by %.0f%% in some figure "
                "(alike would be under %.0f%% in all)",
                closestPair.c_str(), 100 * closest, 100 * kAlike);
  check(closest >= kAlike, line);
  return ok;
}

// Whole tours: each level a match against its opponent to the level's points, ended early when
// the lives run out; the player's lives and score carried from level to level.
void PrintTours(const Settings& settings) {
  const TourNumbers& numbers = settings.numbers;
  std::printf(
      "\nTours of %d levels: a level is won at %d points, %d points a level are free, "
      "%d lives for the tour (%d tours a skill).\n\n",
      kOpponentCount, numbers.levelPoints, numbers.allowedPoints, numbers.lives, settings.tours);
  std::printf(
      "| skill | levels reached (average) | tours that ended at level 1..10, or done |"
      " tour score (average) |\n|---|---:|---|---:|\n");
  const std::vector<Row> rows = Rows();
  for (const sim::PlayerSkill& skill : sim::PlayerSkills()) {
    std::vector<int> endedAt(kOpponentCount + 1, 0);
    double levels = 0;
    double score = 0;
    for (int tour = 0; tour < settings.tours; ++tour) {
      int lives = numbers.lives;
      int level = 1;
      int32_t tourScore = 0;
      for (; level <= kOpponentCount; ++level) {
        const TourLevelRules rules = LevelRules(level, lives, numbers);
        Tally ignored;
        const uint64_t seed =
            5000 + 100 * static_cast<uint64_t>(tour) + static_cast<uint64_t>(level);
        const MatchEnd end = PlayMatch(rows[static_cast<size_t>(level) + 1], skill, seed,
                                       rules.scoreLimit, rules.farScoreLimit, ignored);
        tourScore += LevelScore(level, end.playerScore);
        lives -= LivesLost(end.opponentScore, numbers);
        if (!end.won || lives <= 0) break;
      }
      levels += std::min(level, kOpponentCount);
      score += tourScore;
      ++endedAt[static_cast<size_t>(std::min(level, kOpponentCount + 1) - 1)];
    }
    std::string spread;
    for (size_t i = 0; i < endedAt.size(); ++i)
      spread += (i ? " " : "") + std::to_string(endedAt[i]);
    std::printf("| %s | %.1f | %s | %.0f |\n", std::string(skill.name).c_str(),
                levels / settings.tours, spread.c_str(), score / settings.tours);
  }
}

int Run(const Settings& settings) {
  std::vector<RowFigures> figures;
  const std::vector<Row> rows = Rows();
  for (size_t r = 0; r < rows.size(); ++r) {
    if (settings.only >= 0 && static_cast<size_t>(settings.only) != r) continue;
    figures.push_back(MeasureRow(rows[r], settings));
  }
  std::printf("Levels: a score game to %d points against each far paddle, %d matches a skill.\n\n",
              settings.numbers.levelPoints, settings.matches);
  PrintLevelTable(figures);
  if (settings.only >= 0) return 0;
  const bool ok = PrintChecks(figures);
  if (settings.tours > 0) PrintTours(settings);
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace korvane

int main(int argc, char** argv) {
  korvane::Settings settings;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--matches" && hasValue) {
      settings.matches = std::atoi(argv[++i]);
    } else if (arg == "--tours" && hasValue) {
      settings.tours = std::atoi(argv[++i]);
    } else if (arg == "--level-points" && hasValue) {
      settings.numbers.levelPoints = std::atoi(argv[++i]);
    } else if (arg == "--allowed-points" && hasValue) {
      settings.numbers.allowedPoints = std::atoi(argv[++i]);
    } else if (arg == "--lives" && hasValue) {
      settings.numbers.lives = std::atoi(argv[++i]);
    } else if (arg == "--only" && hasValue) {
      settings.only = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr,
                   "usage: korvane-tour-balance [--matches N] [--tours N] [--level-points P]\n"
                   "       [--allowed-points A] [--lives L] [--only ROW]\n"
                   "Exits 1 when the figures do not make a ladder of distinct opponents.\n");
      return 2;
    }
  }
  if (settings.matches < 1 || settings.tours < 0 || settings.numbers.levelPoints < 1 ||
      settings.numbers.allowedPoints < 0 || settings.numbers.lives < 1) {
    std::fprintf(stderr, "korvane-tour-balance: the counts must be positive\n");
    return 2;
  }
  return korvane::Run(settings);
}
