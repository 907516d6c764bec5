// Starts a desktop program (a text viewer, an address opener) and tells whether it took its job.
#include "platform/desktop/launcher.h"

#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QStandardPaths>
#include <algorithm>
#include <string>

extern char** environ;

namespace korvane {

namespace {

// The program's argument vector as C strings; `storage` keeps the bytes.
std::vector<char*> ArgumentVector(const QString& program, const QStringList& arguments,
                                  std::vector<std::string>& storage) {
  storage.push_back(program.toStdString());
  for (const QString& argument : arguments) storage.push_back(argument.toStdString());
  std::vector<char*> vector;
  for (std::string& text : storage) vector.push_back(text.data());
  vector.push_back(nullptr);
  return vector;
}

pid_t Spawn(const std::string& path, char* const* argv) {
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);
  pid_t pid = -1;
  const int error = posix_spawn(&pid, path.c_str(), nullptr, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  return error == 0 ? pid : -1;
}

bool EndedWell(int status) {
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A file descriptor that becomes readable when the process ends. Called through syscall():
// Debian 12's <sys/pidfd.h> declares pidfd_open without C linkage.
int OpenPidFd(pid_t pid) {
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

int ClampedMilliseconds(std::chrono::milliseconds grace) {
  return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(grace.count(), 0, 600000));
}

}  // namespace

// Whatever still runs is left running.
Launcher::~Launcher() {
  ReapEnded();
}

bool Launcher::Run(const QString& program, const QStringList& arguments) {
  ReapEnded();
  const QString path = QStandardPaths::findExecutable(program);
  if (path.isEmpty()) return false;
  std::vector<std::string> storage;
  const std::vector<char*> argv = ArgumentVector(program, arguments, storage);
  const pid_t pid = Spawn(path.toStdString(), argv.data());
  if (pid < 0) return false;

  const int pidfd = OpenPidFd(pid);
  if (pidfd < 0) {
    // The system cannot watch the program: having started it is all that can be told.
    running_.push_back(pid);
    return true;
  }
  pollfd ended{pidfd, POLLIN, 0};
  int ready;
  do {
    ready = poll(&ended, 1, ClampedMilliseconds(grace_));
  } while (ready < 0 && errno == EINTR);
  close(pidfd);
  if (ready <= 0) {
    running_.push_back(pid);
    return true;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return EndedWell(status);
}

void Launcher::ReapEnded() {
  std::erase_if(running_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace korvane
