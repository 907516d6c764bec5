// The window's background work: one thread of its own runs the jobs one after another, and each
// job's end comes back to the window's thread through its event loop.
#pragma once

#include <QObject>
#include <QThreadPool>

#include "frontend/background_work.h"

namespace korvane {

class DiskThread final : public QObject, public BackgroundWork {
 public:
  explicit DiskThread(QObject* parent = nullptr);
  ~DiskThread() override;

  void Run(std::function<void()> work, std::function<void()> done) override;
  void Finish() override;

 private:
  QThreadPool pool_;
};

}  // namespace korvane
