// The end of the desktop session (SIGTERM, SIGHUP) or an interrupt (SIGINT), delivered on the
// window's thread so that the program can close the way Quit does.
#pragma once

#include <csignal>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace korvane {

// While it exists, SIGTERM, SIGINT and SIGHUP no longer end the program at once: the signal handler
// only writes the signal's number to a pipe, and the callback runs later on the thread that made
// the watcher, from its event loop. Each signal is caught once: should the close path hang, the
// same signal again ends the program. SIGINT and SIGHUP stay ignored when the program was started
// with them ignored (a background job of a shell, nohup). One watcher at a time.
class SessionEndWatcher final {
 public:
  using Callback = std::function<void(int signal)>;

  explicit SessionEndWatcher(Callback onSignal);
  ~SessionEndWatcher();
  SessionEndWatcher(const SessionEndWatcher&) = delete;
  SessionEndWatcher& operator=(const SessionEndWatcher&) = delete;

  // False when the signals could not be taken over (another watcher exists, or no pipe).
  bool Watching() const { return watching_; }

 private:
  static constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

  void TakeOverSignals();
  void DeliverPendingSignals();

  Callback onSignal_;
  int readEnd_ = -1;
  int writeEnd_ = -1;
  bool watching_ = false;
  std::unique_ptr<QSocketNotifier> notifier_;
  struct sigaction previous_[std::size(kSignals)] = {};
  bool replaced_[std::size(kSignals)] = {};
};

}  // namespace korvane
