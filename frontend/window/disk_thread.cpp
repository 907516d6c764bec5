// The window's background work, on a thread of its own.
#include "frontend/window/disk_thread.h"

namespace korvane {

DiskThread::DiskThread(QObject* parent) : QObject(parent) {
  pool_.setMaxThreadCount(1);
}

DiskThread::~DiskThread() {
  Finish();
}

// A job's end that is still queued when this object goes is dropped with it.
void DiskThread::Run(std::function<void()> work, std::function<void()> done) {
  pool_.start([this, work = std::move(work), done = std::move(done)]() mutable {
    work();
    QMetaObject::invokeMethod(this, std::move(done), Qt::QueuedConnection);
  });
}

void DiskThread::Finish() {
  pool_.waitForDone();
}

}  // namespace korvane
