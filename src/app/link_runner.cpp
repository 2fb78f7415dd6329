#include "app/link_runner.h"

#include <QApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <thread>

#include "app/busy_indicator.h"
#include "app/input_blocker.h"

namespace k720::app {

int LinkRunner::Run(const std::function<int()>& fn, const QString& what) {
  if (busy_) return -1;
  busy_ = true;
  InputBlocker blocker;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (indicator_) indicator_->Begin(what);
  QEventLoop loop;
  int result = 0;
  std::thread worker([&] {
    result = fn();
    // Queued behind whatever the thread asked of the window, so those calls
    // are applied first.
    QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
  });
  // Every event is processed, so input never waits for the end of the
  // exchange; the blocker drops it on arrival.
  loop.exec();
  worker.join();
  if (indicator_) indicator_->End();
  QApplication::restoreOverrideCursor();
  dropped_ += blocker.dropped();
  busy_ = false;
  return result;
}

}  // namespace k720::app
