// The simulator's trace: JSON Lines with a start object, one object per frame and an end object.
#include "tools/sim/trace_writer.h"

#include "engine/opponents.h"

namespace korvane::sim {

namespace {

// Written as [left,top,right,bottom].
void WriteBox(std::ostream& out, const Box& box) {
  out << '[' << box.left << ',' << box.top << ',' << box.right << ',' << box.bottom << ']';
}

void WriteDraws(std::ostream& out, const std::vector<double>& draws) {
  out << '[';
  // Each draw goes through ExactNumber, with a comma before all but the first.
  for (size_t i = 0; i < draws.size(); ++i) out << (i ? "," : "") << ExactNumber(draws[i]);
  out << ']';
}

// Names from the game's own fixed lists: nothing in them needs escaping.
void WriteNames(std::ostream& out, const std::vector<std::string>& names) {
  out << '[';
  // Each name is quoted as it stands, without escaping.
  for (size_t i = 0; i < names.size(); ++i) out << (i ? ",\"" : "\"") << names[i] << '"';
  out << ']';
}

void WritePaddle(std::ostream& out, const Paddle& p) {
  out << "{\"centerX\":" << p.centerX << ",\"centerY\":" << p.centerY << ",\"width\":" << p.width
      << ",\"height\":" << p.height << ",\"velX\":" << p.velX << ",\"velY\":" << p.velY
      << ",\"screenRect\":";
  WriteBox(out, p.screenRect);
  out << ",\"smashBar\":";
  WriteBox(out, p.smashBar);
  // int{} makes these fields print as numbers.
  out << ",\"boostEnergy\":" << p.boostEnergy << ",\"smashCharge\":" << p.smashCharge
      << ",\"score\":" << p.score << ",\"scored\":" << int{p.scored}
      << ",\"keySmash\":" << int{p.keySmash} << '}';
}

void WriteBall(std::ostream& out, const Ball& b) {
  out << "{\"x\":" << b.x << ",\"y\":" << b.y << ",\"z\":" << b.z << ",\"vx\":" << b.vx
      << ",\"vy\":" << b.vy << ",\"vz\":" << b.vz << ",\"spriteLeft\":" << b.spriteLeft
      << ",\"spriteTop\":" << b.spriteTop << ",\"spriteSize\":" << b.spriteSize << '}';
}

}  // namespace

void WriteStartLine(std::ostream& out, const MatchState& state, const std::vector<double>& draws) {
  // The fixed fields come first; versus, opponent and farScoreLimit are added only when they
  // apply, so an ordinary match's start line lacks them.
  out << "{\"event\":\"start\",\"scoreLimit\":" << state.scoreLimit
      << ",\"loopsLeft\":" << state.loopsLeft << ",\"progressiveStep\":" << state.progressiveStep
      << ",\"hardCpu\":" << int{state.options.hardCpu};
  if (state.versus == 1) out << ",\"versus\":1";
  // Only an opponent number that OpponentNumbered finds adds its name.
  if (const OpponentStyle* opponent = OpponentNumbered(state.opponent)) {
    out << ",\"opponent\":\"" << opponent->name << '"';
  }
  if (state.farScoreLimit > 0) out << ",\"farScoreLimit\":" << state.farScoreLimit;
  out << ",\"draws\":";
  WriteDraws(out, draws);
  // The ball's vz as it stands once the match has started.
  out << ",\"vz\":" << state.ball.vz << "}\n";
}

void WriteFrameLine(std::ostream& out, const MatchState& state, const PassRecord& pass) {
  out << "{\"frame\":" << pass.frame << ",\"keys\":\"" << pass.keys << '"';
  // keys2 appears only when the pass carries far keys.
  if (pass.farKeys) out << ",\"keys2\":\"" << *pass.farKeys << '"';
  out << ",\"draws\":";
  WriteDraws(out, pass.draws);
  out << ",\"sounds\":";
  WriteNames(out, pass.sounds);
  out << ",\"point\":";
  // The side as a quoted string, or JSON null on a frame without a point.
  if (pass.point) {
    out << '"' << pass.point << '"';
  } else {
    out << "null";
  }
  out << ",\"player\":";
  WritePaddle(out, state.player);
  out << ",\"cpu\":";
  WritePaddle(out, state.cpu);
  out << ",\"ball\":";
  WriteBall(out, state.ball);
  out << ",\"depthFrame\":";
  WriteBox(out, state.depthFrame.AsBox());
  out << ",\"pointValue\":" << state.pointValue << ",\"loopsLeft\":" << state.loopsLeft
      << ",\"gameOver\":" << int{state.gameOver};
  // The options object appears only on a frame where the caller passed the options in force.
  if (pass.options) {
    const Options& o = *pass.options;
    out << ",\"options\":{\"hardCpu\":" << int{o.hardCpu} << ",\"speed\":" << o.speed
        << ",\"soundsOn\":" << int{o.soundsOn} << ",\"assistantsOn\":" << int{o.assistantsOn}
        << '}';
  }
  // Every line ends with a newline, which makes the output JSON Lines.
  out << "}\n";
}

void WriteEndLine(std::ostream& out, const MatchState& state, const std::string& winner,
                  long frames) {
  // The winner is written between quotes without escaping.
  out << "{\"event\":\"end\",\"playerScore\":" << state.player.score
      << ",\"cpuScore\":" << state.cpu.score << ",\"winner\":\"" << winner
      << "\",\"frames\":" << frames << "}\n";
}

}  // namespace korvane::sim
