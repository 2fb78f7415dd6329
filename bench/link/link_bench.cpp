// One exchange against the virtual register over a real pseudo-terminal, not
// paced: the round trip per exchange (wall time) and what the client spends
// of CPU on it (this thread's CPU time; the register runs on its own thread).
#include <benchmark/benchmark.h>
#include <time.h>

#include <memory>
#include <string>

#include "base/feedback.h"
#include "link/interpreter.h"
#include "link/link.h"
#include "link/models.h"
#include "link/posix_serial_port.h"
#include "sim/virtual_register.h"

namespace {

using namespace k720;

long long ThreadCpuNs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

long long WallNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

struct Connected {
  explicit Connected(int type) {
    SimOptions o;
    o.model_type = type;
    sim = std::make_unique<VirtualRegister>(o);
    std::string error;
    if (!sim->Start(&error)) return;
    path = sim->DevicePath();
    std::string reply;
    interp.Run("open_port;1;115200;", reply);
    ok = reply == ModelTableName(type);
  }
  ~Connected() {
    std::string reply;
    interp.Run("close_port;", reply);
    sim->Stop();
  }
  std::unique_ptr<VirtualRegister> sim;
  std::string path;
  PosixSerialPort port{[this](int) { return path; }};
  NullFeedback fb;
  Link link{port, fb};
  Interpreter interp{link, fb};
  bool ok = false;
};

// "get_date_time;": one command frame out, one ACK packet back.
void BM_RoundTrip(benchmark::State& state) {
  Connected c(static_cast<int>(state.range(0)));
  if (!c.ok) {
    state.SkipWithError("no virtual register");
    return;
  }
  std::string reply;
  long long cpu0 = ThreadCpuNs(), wall0 = WallNs();
  for (auto _ : state) {
    if (c.interp.Run("get_date_time;", reply) != 0) {
      state.SkipWithError(("exchange failed: " + reply).c_str());
      break;
    }
  }
  double n = static_cast<double>(state.iterations());
  if (n > 0) {
    state.counters["round_trip_us"] = (WallNs() - wall0) / n / 1000.0;
    state.counters["client_cpu_us"] = (ThreadCpuNs() - cpu0) / n / 1000.0;
  }
}
// Type 7 has the buffered receiver and no pause; type 10 the long receiver
// with the 50 ms pause after each write that its registers need.
BENCHMARK(BM_RoundTrip)->Arg(7)->Arg(8)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoundTrip)->Arg(10)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
