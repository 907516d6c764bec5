// Starts a desktop program (a text viewer, an address opener) and tells whether it took its job.
#pragma once

#include <sys/types.h>

#include <QString>
#include <QStringList>
#include <chrono>
#include <vector>

namespace korvane {

// Programs are started with an argument list, never through a shell, in a session of their own
// (an interrupt typed at the game's terminal does not reach them). A launcher such as xdg-open
// either hands its job on and ends (exit status 0: done; any other status or a signal: failed), or
// runs the viewer itself in the foreground: one still running when the grace time is over counts
// as done and is left running.
class Launcher {
 public:
  explicit Launcher(std::chrono::milliseconds grace) : grace_(grace) {}
  ~Launcher();
  Launcher(const Launcher&) = delete;
  Launcher& operator=(const Launcher&) = delete;

  // Runs the program (a name looked up on the PATH, or a path) with the arguments. False when it
  // cannot be found or started, or when it failed within the grace time.
  bool Run(const QString& program, const QStringList& arguments);

 private:
  // Collects the programs left running earlier that have ended since.
  void ReapEnded();

  std::chrono::milliseconds grace_;
  std::vector<pid_t> running_;  // left running after the grace time
};

}  // namespace korvane
