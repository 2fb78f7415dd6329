#include "app/link_runner.h"

#include <QEventLoop>
#include <QMetaObject>
#include <thread>

namespace k720 {

int LinkRunner::Run(const std::function<int()>& fn) {
  if (busy_) return -1;
  busy_ = true;
  QEventLoop loop;
  int result = 0;
  std::thread worker([&] {
    result = fn();
    // Queued behind whatever the thread asked of the window, so those calls
    // are applied first.
    QMetaObject::invokeMethod(
        &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
  });
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  worker.join();
  busy_ = false;
  return result;
}

}  // namespace k720
