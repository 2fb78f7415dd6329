#pragma once
// Runs one exchange with the register on a thread of its own while the window
// waits in a local event loop that takes no user input: the window keeps
// painting and its timers keep running, but nothing re-enters the link.
#include <functional>

namespace k720 {

class LinkRunner {
 public:
  // Runs fn and returns its result once it has ended; every Feedback call the
  // thread queued meanwhile has been applied by then. A call made while one
  // runs (from a timer, say) is refused with -1.
  int Run(const std::function<int()>& fn);
  bool busy() const { return busy_; }

 private:
  bool busy_ = false;
};

}  // namespace k720
