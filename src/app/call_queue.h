#pragma once
// Calls made on any thread, run on this object's thread in the order they were
// made. They wait in a queue of ours under a std::mutex, not as functors in
// Qt's event queue, so that the hand-over of their data is one the thread
// sanitizer sees (Qt's own locks are not); Qt's event only wakes the thread.
// Calls still waiting when the object goes are dropped unrun.
#include <QObject>
#include <deque>
#include <functional>
#include <mutex>

namespace k720::app {

class CallQueue : public QObject {
  Q_OBJECT

 public:
  explicit CallQueue(QObject* parent = nullptr) : QObject(parent) {}

  // Any thread.
  void Post(std::function<void()> call);

 private:
  Q_INVOKABLE void RunPending();

  std::mutex mutex_;
  std::deque<std::function<void()>> calls_;  // guarded by mutex_
};

}  // namespace k720::app
