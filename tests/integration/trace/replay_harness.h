#pragma once
// A replay session on a pty of its own, run on a thread, for tests: the PC's end is opened by
// path like any serial device. The pty closes as soon as the session ends, as k720-sim's does
// when it exits, so that a PC still waiting sees the line go at once.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include "sim/pty_endpoint.h"
#include "sim/replay_session.h"
#include "sim/replay_trace.h"

namespace k720::test {

class ReplayHarness {
 public:
  explicit ReplayHarness(const std::string& trace_text) {
    std::string error;
    parsed = trace_.Parse(trace_text, &error);
    opened = parsed && pty_.Open(&error) && pipe2(stop_, O_CLOEXEC) == 0;
    this->error = error;
    if (!opened) return;
    path = pty_.slave_path();
    session_ = std::make_unique<sim::ReplaySession>(trace_, pty_, stop_[0]);
    std::promise<sim::ReplaySession::End> promise;
    end_ = promise.get_future();
    thread_ = std::thread([this, p = std::move(promise)]() mutable {
      sim::ReplaySession::End e = session_->Run();
      pty_.Close();
      p.set_value(e);
    });
  }
  ~ReplayHarness() {
    Stop();
    if (thread_.joinable()) thread_.join();
    for (int fd : stop_)
      if (fd >= 0) close(fd);
  }
  ReplayHarness(const ReplayHarness&) = delete;
  ReplayHarness& operator=(const ReplayHarness&) = delete;

  // The end, once the session has one within `ms`.
  std::optional<sim::ReplaySession::End> Wait(int ms) {
    if (!end_.valid()) return result_;
    if (end_.wait_for(std::chrono::milliseconds(ms)) != std::future_status::ready) return {};
    result_ = end_.get();
    return result_;
  }
  void Stop() {
    if (stop_[1] < 0) return;
    // The pipe is empty and ours: a byte always fits.
    ssize_t n = write(stop_[1], "x", 1);
    (void)n;
  }
  const std::string& message() const { return session_->message(); }

  bool parsed = false;
  bool opened = false;
  std::string error;
  std::string path;

 private:
  sim::ReplayTrace trace_;
  sim::PtyEndpoint pty_;
  int stop_[2] = {-1, -1};
  std::unique_ptr<sim::ReplaySession> session_;
  std::future<sim::ReplaySession::End> end_;
  std::optional<sim::ReplaySession::End> result_;
  std::thread thread_;
};

}  // namespace k720::test
