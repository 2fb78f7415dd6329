// One exchange against the virtual register over a real pseudo-terminal, not
// paced: the round trip per exchange (wall time) and what the client spends
// of CPU on it (this thread's CPU time; the register runs on its own thread).
// With K720_BENCH_DEVICE set, the register is that device instead (a k720-sim
// of the benchmark's type), so that another client can be timed against the
// very same register.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "base/feedback.h"
#include "link/exchange.h"
#include "link/frame.h"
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

// This thread's user and system time, split as the kernel accounts them.
struct UserSys {
  long long user_ns = 0, sys_ns = 0;
};
UserSys ThreadUserSys() {
  rusage ru{};
  getrusage(RUSAGE_THREAD, &ru);
  auto ns = [](const timeval& tv) { return tv.tv_sec * 1000000000LL + tv.tv_usec * 1000LL; };
  return {ns(ru.ru_utime), ns(ru.ru_stime)};
}

// The counters every exchange benchmark reports.
struct Meter {
  long long cpu0 = ThreadCpuNs();
  long long wall0 = WallNs();
  UserSys us0 = ThreadUserSys();
  static long long WallNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
  }
  void Report(benchmark::State& state) const {
    const double n = static_cast<double>(state.iterations());
    if (n <= 0) return;
    const UserSys us = ThreadUserSys();
    state.counters["round_trip_us"] = (WallNs() - wall0) / n / 1000.0;
    state.counters["client_cpu_us"] = (ThreadCpuNs() - cpu0) / n / 1000.0;
    state.counters["client_user_us"] = (us.user_ns - us0.user_ns) / n / 1000.0;
    state.counters["client_sys_us"] = (us.sys_ns - us0.sys_ns) / n / 1000.0;
  }
};

struct Connected {
  explicit Connected(int type) {
    if (const char* device = std::getenv("K720_BENCH_DEVICE")) {
      path = device;
    } else {
      sim::SimOptions o;
      o.model_type = type;
      sim = std::make_unique<sim::VirtualRegister>(o);
      std::string error;
      if (!sim->Start(&error)) return;
      path = sim->DevicePath();
    }
    std::string reply;
    interp.Run("open_port;1;115200;", reply);
    ok = reply == link::ModelTableName(type);
  }
  ~Connected() {
    std::string reply;
    interp.Run("close_port;", reply);
    if (sim) sim->Stop();
  }
  std::unique_ptr<sim::VirtualRegister> sim;
  std::string path;
  link::PosixSerialPort port{[this](int) { return path; }};
  base::NullFeedback fb;
  link::Link link{port, fb};
  link::Interpreter interp{link, fb};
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
  Meter meter;
  for (auto _ : state) {
    if (c.interp.Run("get_date_time;", reply) != 0) {
      state.SkipWithError(("exchange failed: " + reply).c_str());
      break;
    }
  }
  meter.Report(state);
}
// The same exchange through the link alone, without the interpreter: the
// frame built, sent and its reply taken (no reply file).
void BM_LinkExchange(benchmark::State& state) {
  Connected c(static_cast<int>(state.range(0)));
  if (!c.ok) {
    state.SkipWithError("no virtual register");
    return;
  }
  link::ExchangeRequest request;
  request.data = "91";
  request.keep_payload = false;
  Meter meter;
  for (auto _ : state) {
    if (!c.link.Exchange(request).ok()) {
      state.SkipWithError("exchange failed");
      break;
    }
  }
  meter.Report(state);
}
BENCHMARK(BM_LinkExchange)->Arg(7)->Arg(8)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The frame of "get_date_time;" as the link builds it for types 7 and 8.
const unsigned char kRawFrame[] = {0x1B, 0x02, 0x00, '9', '1', 0x6A, 0x8B};

// One exchange with nothing but write, poll and read on fd: the frame out,
// then reads until the ACK packet (type, length low and high, data, CRC) is
// whole. The bytes got, or 0 when the line failed or stayed silent.
size_t RawExchange(int fd, char* buf, size_t cap) {
  if (::write(fd, kRawFrame, sizeof kRawFrame) != static_cast<ssize_t>(sizeof kRawFrame)) return 0;
  size_t got = 0;
  while (got < 3 || got < static_cast<unsigned char>(buf[1]) + 5u) {
    pollfd p = {fd, POLLIN, 0};
    if (::poll(&p, 1, 2000) != 1) return 0;
    const ssize_t r = ::read(fd, buf + got, cap - got);
    if (r <= 0) return 0;
    got += static_cast<size_t>(r);
  }
  return got;
}

// The same exchange four ways in turn within each iteration: the bare loop
// of write, poll and read on a descriptor of its own, the port's calls as the
// link makes them (drop what waits, write, read), Link::Exchange, and ExecCmd.
// Each way's CPU time per exchange is a counter; taken side by side, what one
// layer adds to the one below stays clear of the drift of a shared machine,
// which moves the separate benchmarks by more than that.
void BM_Layers(benchmark::State& state) {
  Connected c(static_cast<int>(state.range(0)));
  if (!c.ok) {
    state.SkipWithError("no virtual register");
    return;
  }
  // The link holds the device for itself: only a privileged process may open it again.
  const int fd = ::open(c.path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    state.SkipWithError("cannot open the device a second time (the link holds it)");
    return;
  }
  const std::string frame = c.link.BuildFrame("91");
  link::ExchangeRequest request;
  request.data = "91";
  request.keep_payload = false;
  std::string reply;
  char buf[256];
  // An ACK packet: type, length (low, high), data, CRC.
  auto whole = [&buf](size_t got) {
    return got >= 3 && got >= static_cast<unsigned char>(buf[1]) + 5u;
  };
  long long spent[4] = {};
  for (auto _ : state) {
    long long t0 = ThreadCpuNs();
    bool ok = RawExchange(fd, buf, sizeof buf) > 0;
    const long long t1 = ThreadCpuNs();
    ok = ok && c.port.sio_flush(1) >= 0 &&
         c.port.sio_write(1, frame.data(), static_cast<int>(frame.size())) >= 0;
    size_t got = 0;
    while (ok && !whole(got)) {
      const int r = c.port.sio_read_upto(1, buf + got, static_cast<int>(sizeof buf - got));
      ok = r > 0;
      if (ok) got += static_cast<size_t>(r);
    }
    const long long t2 = ThreadCpuNs();
    ok = ok && c.link.Exchange(request).ok();
    const long long t3 = ThreadCpuNs();
    ok = ok && c.interp.Run("get_date_time;", reply) == 0;
    const long long t4 = ThreadCpuNs();
    if (!ok) {
      state.SkipWithError("exchange failed");
      break;
    }
    spent[0] += t1 - t0;
    spent[1] += t2 - t1;
    spent[2] += t3 - t2;
    spent[3] += t4 - t3;
  }
  ::close(fd);
  const double n = static_cast<double>(state.iterations());
  if (n <= 0) return;
  const char* names[] = {"floor_cpu_us", "port_cpu_us", "link_cpu_us", "execcmd_cpu_us"};
  for (int i = 0; i < 4; ++i) state.counters[names[i]] = spent[i] / n / 1000.0;
}
BENCHMARK(BM_Layers)->Arg(7)->Arg(8)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The floor of this machine: the frame of "get_date_time;" written and its
// reply read with nothing but write, poll and read, as no client can do with
// less (no scan, no formatting). The second argument 1 adds what the link
// does before each command frame: the count and the drop of waiting bytes.
void BM_RawFloor(benchmark::State& state) {
  std::string path;
  std::unique_ptr<sim::VirtualRegister> sim;
  if (const char* device = std::getenv("K720_BENCH_DEVICE")) {
    path = device;
  } else {
    sim::SimOptions o;
    o.model_type = static_cast<int>(state.range(0));
    sim = std::make_unique<sim::VirtualRegister>(o);
    std::string error;
    if (!sim->Start(&error)) {
      state.SkipWithError("no virtual register");
      return;
    }
    path = sim->DevicePath();
  }
  int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    state.SkipWithError("cannot open the device");
    return;
  }
  termios t{};
  tcgetattr(fd, &t);
  cfmakeraw(&t);
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSANOW, &t);
  tcflush(fd, TCIOFLUSH);
  char buf[256];
  Meter meter;
  const bool flush = state.range(1) != 0;
  for (auto _ : state) {
    if (flush) {
      int waiting = 0;
      ::ioctl(fd, FIONREAD, &waiting);
      ::ioctl(fd, TCFLSH, TCIFLUSH);
    }
    if (RawExchange(fd, buf, sizeof buf) == 0 || buf[0] != 0x06) {
      state.SkipWithError("no reply");
      break;
    }
  }
  meter.Report(state);
  ::close(fd);
  if (sim) sim->Stop();
}
BENCHMARK(BM_RawFloor)
    ->Args({7, 0})
    ->Args({7, 1})
    ->Args({8, 0})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// What the client's own code costs of an exchange, with no system call in
// it: "get_date_time;" through ExecCmd against a port in memory that hands
// back the register's reply at once (type 7's frames and receiver). The
// difference to RoundTrip/7's user time is what the kernel's side adds.
class ReplyPort : public link::SerialPort {
 public:
  ReplyPort() {
    // Two leading data bytes, then seconds, minutes, hour, day, month, year.
    const std::string data("\x00\x00\x1E\x2D\x0C\x15\x0C\xEA\x07", 9);
    reply_ = link::BuildFamilyFrame(link::FrameFamily::kLong, data, link::kAck);
  }
  int sio_open(int) override { return 0; }
  int sio_close(int) override { return 0; }
  int sio_ioctl(int, int, int) override { return 0; }
  int sio_flowctrl(int, int) override { return 0; }
  int sio_DTR(int, int) override { return 0; }
  int sio_RTS(int, int) override { return 0; }
  int sio_SetReadTimeouts(int, int, int) override { return 0; }
  int sio_GetReadTimeouts(int, int* total, int* inter) override {
    *total = *inter = 0;
    return 0;
  }
  int sio_write(int, const char*, int len) override {
    due_ = true;
    return len;
  }
  int sio_read(int port, char* buf, int len) override { return sio_read_upto(port, buf, len); }
  int sio_read_upto(int, char* buf, int max) override {
    if (!due_) return 0;
    due_ = false;
    const int n = std::min(max, static_cast<int>(reply_.size()));
    std::memcpy(buf, reply_.data(), static_cast<size_t>(n));
    return n;
  }
  int sio_flush(int) override { return 0; }

 private:
  std::string reply_;
  bool due_ = false;
};

void BM_ExecCmdInMemory(benchmark::State& state) {
  ReplyPort port;
  base::NullFeedback fb;
  link::Link lnk{port, fb};
  link::Interpreter interp{lnk, fb};
  std::string reply;
  lnk.ModelType = 7;
  if (!lnk.OpenPort() || interp.Run("get_date_time;", reply) != 0) {
    state.SkipWithError(("no exchange: " + reply).c_str());
    return;
  }
  for (auto _ : state) {
    if (interp.Run("get_date_time;", reply) != 0) {
      state.SkipWithError(("exchange failed: " + reply).c_str());
      break;
    }
  }
}
BENCHMARK(BM_ExecCmdInMemory)->Unit(benchmark::kNanosecond);

// Type 7 has the buffered receiver and no pause; type 10 the long receiver
// with the 50 ms pause after each write that its registers need.
BENCHMARK(BM_RoundTrip)->Arg(7)->Arg(8)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoundTrip)->Arg(10)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
