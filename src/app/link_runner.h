#pragma once
// Runs one exchange with the register on a thread of its own while the window
// waits in a local event loop: the window keeps painting and its timers keep
// running, but user input made meanwhile is dropped (not queued and replayed
// afterwards), the cursor shows busy and the busy indicator says what is being
// done. Nothing re-enters the link.
#include <QString>
#include <functional>

namespace k720::app {

class BusyIndicator;

class LinkRunner {
 public:
  // Runs fn and returns its result once it has ended; every Feedback call the
  // thread queued meanwhile has been applied by then. A call made while one
  // runs (from a timer, say) is refused with -1. what: for the indicator.
  int Run(const std::function<int()>& fn, const QString& what = {});
  bool busy() const { return busy_; }
  void setIndicator(BusyIndicator* indicator) { indicator_ = indicator; }
  // Input events dropped during the runs so far.
  int droppedInput() const { return dropped_; }

 private:
  bool busy_ = false;
  BusyIndicator* indicator_ = nullptr;
  int dropped_ = 0;
};

}  // namespace k720::app
