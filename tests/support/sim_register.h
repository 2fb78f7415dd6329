#pragma once
// A virtual register of one type on a real pseudo-terminal, with the link and
// interpreter connected to it through open_port, run inside a folder of its
// own (the process's working directory while it lives).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/file_util.h"
#include "base/text.h"
#include "link/interpreter.h"
#include "link/link.h"
#include "link/models.h"
#include "link/posix_serial_port.h"
#include "sim/virtual_register.h"
#include "support/recording_feedback.h"
#include "support/temp_dir.h"

namespace k720::test {

// A virtual register on a real pseudo-terminal and a link whose COM ports all lead to it,
// not yet opened: the test connects as it wants (open_port, port_open and wof...).
template <class FeedbackT = RecordingFeedback>
class SimLine {
 public:
  explicit SimLine(const sim::SimOptions& o) : sim(std::make_unique<sim::VirtualRegister>(o)) {
    std::string error;
    started = sim->Start(&error);
    EXPECT_TRUE(started) << error;
    path = sim->DevicePath();
  }
  SimLine(const SimLine&) = delete;
  SimLine& operator=(const SimLine&) = delete;

  // A cp1251 line; its reply, and the result in `code`.
  std::string Exec(const std::string& line) {
    std::string reply;
    code = interp.Run(line, reply);
    return reply;
  }
  static sim::SimOptions Options(int type, std::vector<std::string> faults = {},
                                 std::string name = {}) {
    sim::SimOptions o;
    o.model_type = type;
    o.faults = std::move(faults);
    o.name = std::move(name);
    return o;
  }

  std::unique_ptr<sim::VirtualRegister> sim;
  bool started = false;
  std::string path;
  int code = 0;
  link::PosixSerialPort port{[this](int) { return path; }};
  FeedbackT fb;
  link::Link link{port, fb};
  link::Interpreter interp{link, fb};
};

// The same register connected through open_port, run inside a folder of its own (the
// process's working directory while it lives).
template <class FeedbackT = RecordingFeedback>
class SimRegister {
 public:
  explicit SimRegister(int model_type, std::string state_dir = {})
      : SimRegister(Options(model_type, std::move(state_dir))) {}
  // Any register: a seed for its random faults, its faults, its name...
  explicit SimRegister(const sim::SimOptions& o) : type(o.model_type) {
    old_dir_ = base::CurrentDir();
    base::SetCurrentDir(dir_.path());
    const int model_type = o.model_type;
    sim = std::make_unique<sim::VirtualRegister>(o);
    std::string error;
    started = sim->Start(&error);
    EXPECT_TRUE(started) << error;
    path_ = sim->DevicePath();
    if (started)
      opened = Run("open_port;1;115200;") == std::string(link::ModelTableName(model_type));
  }
  ~SimRegister() {
    link.WaitWorkers();
    interp.Run("close_port;", reply_);
    sim->Stop();
    base::SetCurrentDir(old_dir_);
  }
  static sim::SimOptions Options(int model_type, std::string state_dir) {
    sim::SimOptions o;
    o.model_type = model_type;
    o.state_dir = std::move(state_dir);
    return o;
  }
  SimRegister(const SimRegister&) = delete;
  SimRegister& operator=(const SimRegister&) = delete;

  // A cp1251 line; its reply, and the result in `code`.
  std::string Run(const std::string& line) {
    code = interp.Run(line, reply_);
    return reply_;
  }
  // The reply's fields after the result code, which must be 0.
  std::vector<std::string> Ok(const std::string& line) {
    std::vector<std::string> f = base::SplitFields(";", Run(line));
    EXPECT_EQ(code, 0) << line << " -> " << reply_;
    if (!f.empty()) f.erase(f.begin());
    return f;
  }
  std::vector<std::string> Received() const { return sim->ReceivedCommands(); }
  // How many received commands have this two-character code.
  size_t Received(const std::string& command) const {
    size_t n = 0;
    for (const auto& c : sim->ReceivedCommands()) n += c.compare(0, 2, command) == 0;
    return n;
  }
  std::string File(const std::string& name) const { return dir_.File(name); }
  const std::string& reply() const { return reply_; }

  int type;
  bool started = false;
  bool opened = false;
  int code = 0;
  std::unique_ptr<sim::VirtualRegister> sim;

 private:
  TempDir dir_;
  std::string old_dir_;
  std::string path_;
  std::string reply_;

 public:
  link::PosixSerialPort port{[this](int) { return path_; }};
  FeedbackT fb;
  link::Link link{port, fb};
  link::Interpreter interp{link, fb};
};

}  // namespace k720::test
