#pragma once
// The window's wire trace: a TracingPort between the link and the serial port. Its lines go to
// a file or to stderr when the program was asked to (k720 --trace, --trace-file F), and to the
// trace pane while the test mode is on. The link makes them on its own thread or a worker's;
// the file gets them at once, the pane on the window's thread in the order they were made.
#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

#include "link/tracing_port.h"

namespace k720::app {

class TraceView;

class WireTrace {
 public:
  explicit WireTrace(link::SerialPort& inner);
  ~WireTrace();
  WireTrace(const WireTrace&) = delete;
  WireTrace& operator=(const WireTrace&) = delete;

  // The port for the link.
  link::SerialPort& port() { return port_; }
  // Every line also to `file` (stderr, or a file opened for writing that is then ours to
  // close). Before the link runs.
  void WriteTo(FILE* file, bool own);
  // The pane; set on the window's thread before the link runs.
  void setView(TraceView* view) { view_ = view; }
  // Lines reach the pane only while this is on (the test mode); any thread.
  void setShowing(bool on) { showing_ = on; }
  bool showing() const { return showing_; }

 private:
  void Line(long long ms, char direction, std::string_view bytes);

  link::TracingPort port_;
  std::mutex file_mutex_;  // the link thread and a worker may trace at once
  FILE* file_ = nullptr;
  bool own_file_ = false;
  TraceView* view_ = nullptr;
  std::atomic<bool> showing_{false};
};

}  // namespace k720::app
