#include "app/call_queue.h"

namespace k720::app {

void CallQueue::Post(std::function<void()> call) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(std::move(call));
  }
  QMetaObject::invokeMethod(this, "RunPending", Qt::QueuedConnection);
}

void CallQueue::RunPending() {
  // One at a time: a call may open a box whose loop runs this again.
  for (;;) {
    std::function<void()> call;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (calls_.empty()) return;
      call = std::move(calls_.front());
      calls_.pop_front();
    }
    call();
  }
}

}  // namespace k720::app
