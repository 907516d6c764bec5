// The end of the desktop session (SIGTERM, SIGHUP) or an interrupt (SIGINT), delivered on the
// window's thread so that the program can close the way Quit does.
#include "platform/desktop/session_end.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>

namespace korvane {

namespace {

// The pipe's write end for the handler; -1 while no watcher exists.
std::atomic<int> signalPipe{-1};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free int");

// Runs inside the signal: only async-signal-safe calls. A full pipe drops the byte, which is
// harmless: a byte already waiting wakes the watcher.
void WriteSignalNumber(int signal) {
  const int savedErrno = errno;
  const int pipe = signalPipe.load();
  if (pipe >= 0) {
    const auto byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(pipe, &byte, 1);
  }
  errno = savedErrno;
}

bool StartedIgnored(int signal, const struct sigaction& previous) {
  return signal != SIGTERM && previous.sa_handler == SIG_IGN;
}

}  // namespace

SessionEndWatcher::SessionEndWatcher(Callback onSignal) : onSignal_(std::move(onSignal)) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
  readEnd_ = ends[0];
  writeEnd_ = ends[1];
  int expected = -1;
  if (!signalPipe.compare_exchange_strong(expected, writeEnd_)) return;
  watching_ = true;
  notifier_ = std::make_unique<QSocketNotifier>(readEnd_, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                   [this] { DeliverPendingSignals(); });
  TakeOverSignals();
}

SessionEndWatcher::~SessionEndWatcher() {
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    if (replaced_[i]) sigaction(kSignals[i], &previous_[i], nullptr);
  }
  if (watching_) signalPipe.store(-1);
  notifier_.reset();
  if (readEnd_ >= 0) close(readEnd_);
  if (writeEnd_ >= 0) close(writeEnd_);
}

void SessionEndWatcher::TakeOverSignals() {
  struct sigaction action {};
  action.sa_handler = &WriteSignalNumber;
  sigemptyset(&action.sa_mask);
  // Restart interrupted calls; back to the default action once caught, so a second signal of the
  // same kind ends a program whose close has hung.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    if (sigaction(kSignals[i], nullptr, &previous_[i]) != 0) continue;
    if (StartedIgnored(kSignals[i], previous_[i])) continue;
    replaced_[i] = sigaction(kSignals[i], &action, nullptr) == 0;
  }
}

void SessionEndWatcher::DeliverPendingSignals() {
  unsigned char numbers[16];
  for (;;) {
    const ssize_t count = read(readEnd_, numbers, sizeof numbers);
    if (count <= 0) return;
    for (ssize_t i = 0; i < count; ++i) onSignal_(numbers[i]);
  }
}

}  // namespace korvane
