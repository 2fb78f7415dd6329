/*
 * Runs a simulated register on its own thread behind a pty. Start builds the state, the commands,
 * the pty and the stop pipe before the session, which refers to them, and launches the thread
 * last. Stop wakes the thread through the pipe and joins it before it saves the state and closes
 * the descriptors. Fault and burst settings are also kept in the options, so a change made while
 * stopped applies to the next run.
 */
#include "sim/virtual_register.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <random>
#include <thread>

#include "sim/fault_set.h"
#include "sim/pty_endpoint.h"
#include "sim/register_commands.h"
#include "sim/register_state.h"
#include "sim/sim_models.h"
#include "sim/sim_session.h"

namespace k720::sim {

struct VirtualRegister::Impl {
  SimOptions options;
  SimModel model;
  std::unique_ptr<RegisterState> state;
  std::unique_ptr<RegisterCommands> commands;
  PtyEndpoint pty;
  int stop_pipe[2] = {-1, -1};
  std::unique_ptr<SimSession> session;
  std::thread thread;
  bool running = false;
  bool save_failed = false;
  mutable std::mutex mutex;  // guards options.faults and session against SetFaults

  // Fixed for the life of the object: a second Start seeds its session the same way, even when the
  // number came from random_device.
  uint32_t seed;

  // Members initialize in declaration order, so options is filled before model and seed read it.
  explicit Impl(SimOptions o)
      : options(std::move(o)),
        model(options.model_type),
        seed(options.seed ? *options.seed : std::random_device{}()) {}

  // Called on the session thread when it is idle, and by Stop only after the join, so two saves
  // never overlap. A run of failures prints one message; the next success arms it again.
  void SaveState(bool all) {
    if (options.state_dir.empty() || !state) return;
    std::string error;
    if (state->Save(options.state_dir, &error, all)) {
      save_failed = false;
    } else if (!save_failed) {
      std::fprintf(stderr, "k720-sim: cannot save the state: %s\n", error.c_str());
      save_failed = true;
    }
  }

  void ClosePipe() {
    for (int& fd : stop_pipe) {
      if (fd >= 0) close(fd);
      fd = -1;
    }
  }
};

VirtualRegister::VirtualRegister(SimOptions options)
    : impl_(std::make_unique<Impl>(std::move(options))) {}

VirtualRegister::~VirtualRegister() {
  Stop();
}

bool VirtualRegister::Start(std::string* error) {
  Impl& m = *impl_;
  if (m.running) return true;
  FaultSet faults;
  {
    std::lock_guard<std::mutex> lock(m.mutex);
    // Parsed before anything is replaced, so a bad fault leaves the previous run's session and
    // state in place.
    if (!FaultSet::Parse(m.options.faults, &faults, error)) return false;
    m.session.reset();  // a session of an earlier run refers to the state replaced below
  }
  std::string name = m.options.name.empty() ? m.model.Name() : m.options.name;
  m.state = std::make_unique<RegisterState>(m.model, name.substr(0, 32));
  if (!m.options.state_dir.empty()) {
    std::vector<std::string> notes;
    m.state->Load(m.options.state_dir, &notes);
    for (const std::string& n : notes) std::fprintf(stderr, "k720-sim: %s\n", n.c_str());
  }
  m.commands = std::make_unique<RegisterCommands>(*m.state);
  if (!m.pty.Open(error)) return false;
  if (pipe2(m.stop_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    if (error) *error = "pipe2 failed";
    // Stop returns early while running is false, so the pty opened above has to be closed here.
    m.pty.Close();
    return false;
  }
  {
    std::lock_guard<std::mutex> lock(m.mutex);
    SimSession::Line line;
    line.line_rate = m.options.line_rate;
    line.burst_bytes = m.options.burst_bytes;
    line.burst_ms = m.options.burst_ms;
    line.seed = m.seed;
    line.kept_frames = m.options.kept_frames;
    m.session = std::make_unique<SimSession>(m.model, m.pty, m.stop_pipe[0], *m.commands, line);
    // Set before the thread starts, so the very first frame is already subject to them.
    m.session->SetFaults(std::move(faults));
  }
  m.running = true;
  m.thread = std::thread([&m] { m.session->Run([&m] { m.SaveState(false); }); });
  return true;
}

void VirtualRegister::Stop() {
  Impl& m = *impl_;
  if (!m.running) return;
  const char x = 'x';
  // The session polls the read end but never reads from it, so this one byte keeps every later
  // poll awake too.
  if (write(m.stop_pipe[1], &x, 1) < 0) {
    // The pipe is ours and empty; a failed write leaves nothing to wake, so close it instead.
    close(m.stop_pipe[1]);
    // Keeps ClosePipe from closing the same descriptor number twice.
    m.stop_pipe[1] = -1;
  }
  if (m.thread.joinable()) m.thread.join();
  m.running = false;
  m.SaveState(false);
  m.pty.Close();
  m.ClosePipe();
}

std::string VirtualRegister::DevicePath() const {
  return impl_->running ? impl_->pty.slave_path() : std::string();
}

// Parses each fault alone, so one bad entry is printed and skipped while the others hold: with the
// second of three bad, the first and third apply. Start, in contrast, fails on a bad entry.
void VirtualRegister::SetFaults(std::vector<std::string> faults) {
  Impl& m = *impl_;
  std::vector<std::string> good;
  for (std::string& f : faults) {
    FaultSet one;
    std::string error;
    if (FaultSet::Parse({f}, &one, &error))
      good.push_back(std::move(f));
    else
      std::fprintf(stderr, "k720-sim: %s\n", error.c_str());
  }
  FaultSet set;
  FaultSet::Parse(good, &set, nullptr);
  std::lock_guard<std::mutex> lock(m.mutex);
  m.options.faults = std::move(good);
  if (m.session) m.session->SetFaults(std::move(set));
}

void VirtualRegister::SetBurst(size_t bytes, int ms) {
  Impl& m = *impl_;
  std::lock_guard<std::mutex> lock(m.mutex);
  m.options.burst_bytes = bytes;
  m.options.burst_ms = ms;
  // Locks nest in one order: this mutex first, then the session's own inside the call.
  if (m.session) m.session->SetBurst(bytes, ms);
}

uint32_t VirtualRegister::Seed() const {
  return impl_->seed;
}

int VirtualRegister::ModelType() const {
  return impl_->model.type();
}

std::vector<std::string> VirtualRegister::ReceivedCommands() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  // Stop keeps the session, so a finished run's frames stay readable until the next Start drops
  // it.
  return impl_->session ? impl_->session->ReceivedCommands() : std::vector<std::string>{};
}

std::map<GoodsPacketCounter::Key, int> VirtualRegister::GoodsPacketCounts() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->state ? impl_->state->goods_packets().Counts()
                      : std::map<GoodsPacketCounter::Key, int>{};
}

}  // namespace k720::sim
