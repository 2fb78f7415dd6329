#include "sim/line_pacer.h"

// termios2 for rates without a B constant (7200); <termios.h> must stay out of this file.
#include <asm/termbits.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

namespace k720 {

namespace {
long long MonotonicNs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}
}  // namespace

long LinePacer::BaudRate() const {
  struct termios2 t {};
  if (ioctl(fd_, TCGETS2, &t) != 0) return 0;
  return static_cast<long>(t.c_ospeed);
}

bool LinePacer::WaitUntilNs(long long deadline_ns) {
  for (;;) {
    long long left = deadline_ns - MonotonicNs();
    if (left <= 0) return true;
    pollfd p{stop_fd_, POLLIN, 0};
    timespec ts{static_cast<time_t>(left / 1000000000LL), static_cast<long>(left % 1000000000LL)};
    int r = ppoll(&p, 1, &ts, nullptr);
    if (r > 0) return false;
    if (r < 0 && errno != EINTR) return false;
  }
}

bool LinePacer::Pause(int ms) {
  return WaitUntilNs(MonotonicNs() + ms * 1000000LL);
}

bool LinePacer::WriteSome(std::string_view data, size_t* written) {
  for (;;) {
    ssize_t n = write(fd_, data.data(), data.size());
    if (n > 0) {
      *written = static_cast<size_t>(n);
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) return false;
    // The PC is not reading: wait for room, but not for ever.
    pollfd p[2] = {{fd_, POLLOUT, 0}, {stop_fd_, POLLIN, 0}};
    int r = poll(p, 2, 2000);
    if (r <= 0 || (p[1].revents & POLLIN)) return false;
  }
}

bool LinePacer::Write(std::string_view data, bool paced) {
  long baud = paced ? BaudRate() : 0;
  if (baud <= 0) {
    while (!data.empty()) {
      size_t n = 0;
      if (!WriteSome(data, &n)) return false;
      data.remove_prefix(n);
    }
    return true;
  }
  // Chunks of about 5 ms of line time, each released when the line would have carried it.
  const size_t chunk = std::max<size_t>(1, static_cast<size_t>(baud / 10 / 200));
  const long long start = MonotonicNs();
  long long sent = 0;
  while (!data.empty()) {
    size_t n = 0;
    if (!WriteSome(data.substr(0, chunk), &n)) return false;
    data.remove_prefix(n);
    sent += static_cast<long long>(n);
    if (!WaitUntilNs(start + sent * 10 * 1000000000LL / baud)) return false;
  }
  return true;
}

}  // namespace k720
