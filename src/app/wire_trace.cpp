#include "app/wire_trace.h"

#include "app/trace_view.h"

namespace k720::app {

WireTrace::WireTrace(link::SerialPort& inner)
    : port_(inner, [this](long long ms, char direction, std::string_view bytes) {
        Line(ms, direction, bytes);
      }) {}

WireTrace::~WireTrace() {
  if (own_file_ && file_) std::fclose(file_);
}

void WireTrace::WriteTo(FILE* file, bool own) {
  std::lock_guard<std::mutex> lock(file_mutex_);
  if (own_file_ && file_) std::fclose(file_);
  file_ = file;
  own_file_ = own;
}

void WireTrace::Line(long long ms, char direction, std::string_view bytes) {
  const bool to_view = view_ && showing_;
  // One lock for both, so the pane and the file have the lines in the same order.
  std::lock_guard<std::mutex> lock(file_mutex_);
  if (!file_ && !to_view) return;
  std::string line = link::TracingPort::Format(ms, direction, bytes);
  if (file_) {
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
  }
  if (to_view) view_->Put(std::move(line));
}

}  // namespace k720::app
