#include "link/posix_serial_port.h"

#include <asm/termbits.h>
#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>

#include "link/port_fault.h"
#include "link/port_settings.h"

namespace k720::link {

namespace {
long long MonoUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The group whose members may read and write the device; empty when none.
std::string DeviceGroup(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return {};
  if ((st.st_mode & (S_IRGRP | S_IWGRP)) != (S_IRGRP | S_IWGRP) || st.st_gid == 0) return {};
  struct group g;
  struct group* found = nullptr;
  char buf[4096];
  if (::getgrgid_r(st.st_gid, &g, buf, sizeof buf, &found) != 0 || !found) return {};
  return found->gr_name;
}

// What a failed open means to the user, and the fix.
std::string OpenFailureText(const std::string& path, int err) {
  PortFault fault = PortFaultOfErrno(err);
  return PortFaultText(fault, path, fault == PortFault::kNoAccess ? DeviceGroup(path) : "",
                       strerror(err));
}
}  // namespace

PosixSerialPort::PosixSerialPort(std::function<std::string(int)> resolve)
    : resolve_(std::move(resolve)) {}

PosixSerialPort::~PosixSerialPort() {
  sio_close(port_);
}

bool PosixSerialPort::Check(int port) {
  if (fd_ < 0 || port != port_) {
    error_ = "port not open";
    return false;
  }
  return true;
}

int PosixSerialPort::sio_open(int port) {
  if (fd_ >= 0) {
    if (port == port_) return 0;
    ::close(fd_);
    fd_ = -1;
  }
  std::string path = resolve_ ? resolve_(port) : std::string();
  if (path.empty()) {
    error_ = "no device for COM" + std::to_string(port);
    return -1;
  }
  int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error_ = OpenFailureText(path, errno);
    return -1;
  }
  // No other program shares the port while we hold it.
  if (::ioctl(fd, TIOCEXCL) != 0 && errno != ENOTTY && errno != EINVAL) {
    error_ = OpenFailureText(path, errno);
    ::close(fd);
    return -1;
  }
  struct termios2 tio;
  if (::ioctl(fd, TCGETS2, &tio) != 0) {
    error_ = path + ": not a terminal: " + strerror(errno);
    ::close(fd);
    return -1;
  }
  // Raw mode: no echo, no line editing, no translation.
  tio.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  tio.c_oflag &= ~OPOST;
  tio.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  tio.c_cflag |= CLOCAL | CREAD;
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  ::ioctl(fd, TCSETS2, &tio);
  ::ioctl(fd, TCFLSH, TCIOFLUSH);
  fd_ = fd;
  port_ = port;
  return 0;
}

int PosixSerialPort::sio_close(int port) {
  if (fd_ >= 0 && port == port_) {
    // Exclusive use outlives the descriptor on some drivers (a pty keeps it).
    ::ioctl(fd_, TIOCNXCL);
    ::close(fd_);
    fd_ = -1;
  }
  return 0;
}

int PosixSerialPort::sio_ioctl(int port, int baud, int mode) {
  if (!Check(port)) return -1;
  struct termios2 tio;
  if (::ioctl(fd_, TCGETS2, &tio) != 0) {
    error_ = strerror(errno);
    return -1;
  }
  int rate = BaudTable(baud).baud;
  tio.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));
  tio.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
  tio.c_ispeed = rate;
  tio.c_ospeed = rate;
  int databits = mode & 3;
  tio.c_cflag &= ~CSIZE;
  static const tcflag_t kSizes[4] = {CS5, CS6, CS7, CS8};
  tio.c_cflag |= kSizes[databits];
  bool two_stop = (mode & 4) != 0;
  if (two_stop)
    tio.c_cflag |= CSTOPB;
  else
    tio.c_cflag &= ~CSTOPB;
  int parity = mode & 56;
  tio.c_cflag &= ~(PARENB | PARODD | CMSPAR);
  switch (parity) {
    case 8:
      tio.c_cflag |= PARENB | PARODD;
      break;
    case 24:
      tio.c_cflag |= PARENB;
      break;
    case 40:
      tio.c_cflag |= PARENB | PARODD | CMSPAR;
      break;
    case 56:
      tio.c_cflag |= PARENB | CMSPAR;
      break;
    default:
      break;
  }
  if (::ioctl(fd_, TCSETS2, &tio) != 0) {
    error_ = strerror(errno);
    return -1;
  }
  return 0;
}

int PosixSerialPort::sio_flowctrl(int port, int mode) {
  if (!Check(port)) return -1;
  struct termios2 tio;
  if (::ioctl(fd_, TCGETS2, &tio) != 0) {
    error_ = strerror(errno);
    return -1;
  }
  if (mode & 3)
    tio.c_cflag |= CRTSCTS;
  else
    tio.c_cflag &= ~CRTSCTS;
  if (mode & 12)
    tio.c_iflag |= IXON | IXOFF;
  else
    tio.c_iflag &= ~(IXON | IXOFF);
  if (::ioctl(fd_, TCSETS2, &tio) != 0) {
    error_ = strerror(errno);
    return -1;
  }
  return 0;
}

int PosixSerialPort::ModemLine(int bit, int on) {
  int flag = bit;
  if (::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &flag) != 0) {
    // A pseudo-terminal has no modem lines; that is no reason to fail.
    if (errno == ENOTTY || errno == EINVAL) return 0;
    error_ = strerror(errno);
    return -1;
  }
  return 0;
}

int PosixSerialPort::sio_DTR(int port, int on) {
  if (!Check(port)) return -1;
  return ModemLine(TIOCM_DTR, on);
}

int PosixSerialPort::sio_RTS(int port, int on) {
  if (!Check(port)) return -1;
  return ModemLine(TIOCM_RTS, on);
}

int PosixSerialPort::sio_SetReadTimeouts(int port, int total_ms, int inter_ms) {
  if (!Check(port)) return -1;
  total_ms_ = std::max(0, total_ms);
  inter_ms_ = std::max(0, inter_ms);
  return 0;
}

int PosixSerialPort::sio_GetReadTimeouts(int port, int* total_ms, int* inter_ms) {
  if (!Check(port)) return -1;
  if (total_ms) *total_ms = total_ms_;
  if (inter_ms) *inter_ms = inter_ms_;
  return 0;
}

int PosixSerialPort::sio_write(int port, const char* buf, int len) {
  if (!Check(port)) return -1;
  int done = 0;
  // The clock is read only once the line makes the write wait.
  long long deadline = -1;
  while (done < len) {
    ssize_t n = ::write(fd_, buf + done, len - done);
    if (n > 0) {
      done += static_cast<int>(n);
      wrote_ = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) {
      error_ = strerror(errno);
      return -1;
    }
    const long long now = MonoUs();
    if (deadline < 0) deadline = now + 1000LL * std::max(1000, total_ms_);
    long long left = deadline - now;
    if (left <= 0) {
      error_ = "write time-out";
      return -1;
    }
    struct pollfd p = {fd_, POLLOUT, 0};
    int ms = static_cast<int>(std::min<long long>(left / 1000 + 1, 1000));
    if (::poll(&p, 1, ms) < 0 && errno != EINTR) {
      error_ = strerror(errno);
      return -1;
    }
  }
  return done;
}

int PosixSerialPort::WaitReadable(long long timeout_us) {
  struct pollfd p = {fd_, POLLIN, 0};
  struct timespec ts;
  if (timeout_us < 0) timeout_us = 0;
  ts.tv_sec = timeout_us / 1000000;
  ts.tv_nsec = (timeout_us % 1000000) * 1000;
  for (;;) {
    int r = ::ppoll(&p, 1, &ts, nullptr);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      error_ = strerror(errno);
      return -1;
    }
    if (r == 0) return 0;
    // A hang-up comes as POLLIN | POLLHUP: the read that follows finds the
    // end of the file and says so.
    if (p.revents & (POLLIN | POLLHUP | POLLERR)) return 1;
    error_ = "device gone";
    return -1;
  }
}

// Reads until `len` bytes are in. Before the first byte the wait is the total
// time-out; after it, for `upto` reads, none (or the inter-character gap when
// one is set), else what is left of the total time-out. A hang-up, an end of
// file or EIO ends the read at once.
int PosixSerialPort::ReadLoop(char* buf, int len, bool upto) {
  int got = 0;
  const long long total_us = 1000LL * total_ms_;
  const long long deadline = MonoUs() + total_us;
  const long long gap_us = upto ? 1000LL * inter_ms_ : 0;
  bool ready = false;  // the last poll said there is something to read
  if (wrote_) {
    wrote_ = false;
    // The deadline was set just now: the whole time-out is left.
    const int w = WaitReadable(total_us);
    if (w < 0) return -1;
    if (w == 0) return 0;
    ready = true;
  }
  while (got < len) {
    ssize_t n = ::read(fd_, buf + got, len - got);
    if (n > 0) {
      got += static_cast<int>(n);
      ready = false;
      // A read takes all that is in, so asking again would only find nothing.
      if (upto && gap_us == 0) break;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // With VMIN 0 an empty buffer reads as 0 too, so 0 is an end of file only
    // right after poll said the port is readable.
    if ((n == 0 && ready) || (n < 0 && errno == EIO)) {
      error_ = "device hang-up";
      return got > 0 ? got : -1;
    }
    if (n < 0 && errno != EAGAIN) {
      error_ = strerror(errno);
      return got > 0 ? got : -1;
    }
    if (upto && got > 0 && gap_us == 0) break;
    long long wait = got > 0 && gap_us > 0 ? gap_us : deadline - MonoUs();
    if (wait <= 0) break;
    int w = WaitReadable(wait);
    if (w < 0) return got > 0 ? got : -1;
    if (w == 0) break;
    ready = true;
  }
  return got;
}

int PosixSerialPort::sio_read(int port, char* buf, int len) {
  if (!Check(port)) return -1;
  return ReadLoop(buf, len, false);
}

int PosixSerialPort::sio_read_upto(int port, char* buf, int max) {
  if (!Check(port)) return -1;
  return ReadLoop(buf, max, true);
}

int PosixSerialPort::sio_flush(int port) {
  if (!Check(port)) return -1;
  // Before every command: usually nothing waits, so one non-blocking read
  // that finds nothing is the whole cost (not a count and a flush). What
  // waits is read off and dropped; the count is exactly what was dropped.
  char buf[4096];
  long long dropped = 0;
  for (;;) {
    ssize_t n = ::read(fd_, buf, sizeof buf);
    if (n > 0) {
      dropped += n;
      // A peer that never stops sending: the rest goes with one flush.
      if (dropped >= kDrainMax) break;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // Empty (EAGAIN, or 0 with VMIN 0), or hung up: the write that follows
    // finds a hang-up and says so.
    if (n == 0 || errno == EAGAIN || errno == EIO) return static_cast<int>(dropped);
    error_ = strerror(errno);
    return -1;
  }
  int waiting = 0;
  if (::ioctl(fd_, FIONREAD, &waiting) != 0) waiting = 0;
  if (::ioctl(fd_, TCFLSH, TCIFLUSH) != 0) {
    error_ = strerror(errno);
    return -1;
  }
  return static_cast<int>(std::min<long long>(dropped + waiting, INT_MAX));
}

}  // namespace k720::link
