// The termios backend on a real pseudo-terminal.
#include <asm/termbits.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "base/platform.h"
#include "link/port_settings.h"
#include "link/posix_serial_port.h"
#include "support/pty_peer.h"

namespace k720 {
namespace {

using test::Pty;

TEST(PosixPort, OpensAPtyWithEveryBaudRate) {
  Pty pty;
  link::PosixSerialPort port([&](int n) { return n == 4 ? pty.path : std::string(); });
  EXPECT_NE(port.sio_open(3), 0);
  ASSERT_EQ(port.sio_open(4), 0) << port.LastErrorText();
  for (int i = 0; i < link::kBaudCount; ++i) {
    ASSERT_EQ(port.sio_ioctl(4, i, 3), 0) << i;
    struct termios2 tio;
    ASSERT_EQ(ioctl(pty.master, TCGETS2, &tio), 0);
    EXPECT_EQ(static_cast<int>(tio.c_ospeed), link::BaudTable(i).baud) << i;
  }
  // A pty has no modem lines; that must not fail.
  EXPECT_EQ(port.sio_DTR(4, 1), 0);
  EXPECT_EQ(port.sio_RTS(4, 0), 0);
  EXPECT_EQ(port.sio_flowctrl(4, 15), 0);
  EXPECT_EQ(port.sio_ioctl(4, 11, 24 | 3 | 4), 0);  // 7200, even parity, 2 stop bits
  port.sio_close(4);
}

TEST(PosixPort, ReadSemantics) {
  Pty pty;
  link::PosixSerialPort port([&](int) { return pty.path; });
  ASSERT_EQ(port.sio_open(1), 0);
  ASSERT_EQ(port.sio_ioctl(1, 16, 3), 0);
  ASSERT_EQ(port.sio_SetReadTimeouts(1, 400, 0), 0);
  char buf[300];

  // A fixed count waits across arrivals until it is complete.
  std::thread later([&] {
    EXPECT_TRUE(pty.Send("ab"));
    base::SleepMs(50);
    EXPECT_TRUE(pty.Send("cd"));
  });
  EXPECT_EQ(port.sio_read(1, buf, 4), 4);
  later.join();
  EXPECT_EQ(std::string(buf, 4), "abcd");

  // Too little: what arrived, at the deadline.
  EXPECT_TRUE(pty.Send("x"));
  long long t0 = base::NowMs();
  EXPECT_EQ(port.sio_read(1, buf, 4), 1);
  EXPECT_GE(base::NowMs() - t0, 350);

  // Nothing at all: 0.
  EXPECT_EQ(port.sio_read(1, buf, 4), 0);

  // Up to: returns with what is there, not at the deadline.
  EXPECT_TRUE(pty.Send("hello"));
  t0 = base::NowMs();
  EXPECT_EQ(port.sio_read_upto(1, buf, 255), 5);
  EXPECT_LT(base::NowMs() - t0, 300);
}

// A reply in bursts: an up-to read returns the piece that is in without
// waiting for the next one; with an inter-character time-out set it goes on
// until a gap of that length.
TEST(PosixPort, UpToReadsOfBursts) {
  Pty pty;
  link::PosixSerialPort port([&](int) { return pty.path; });
  ASSERT_EQ(port.sio_open(1), 0);
  ASSERT_EQ(port.sio_ioctl(1, 16, 3), 0);
  char buf[300];
  for (int inter : {0, 400}) {
    SCOPED_TRACE(inter);
    ASSERT_EQ(port.sio_SetReadTimeouts(1, 2000, inter), 0);
    EXPECT_TRUE(pty.Send("ab"));
    std::thread later([&] {
      base::SleepMs(300);
      EXPECT_TRUE(pty.Send("cd"));
    });
    long long t0 = base::NowMs();
    int got = port.sio_read_upto(1, buf, 255);
    long long took = base::NowMs() - t0;
    if (inter == 0) {
      EXPECT_EQ(std::string(buf, got), "ab");
      EXPECT_LT(took, 300);
      later.join();
      EXPECT_EQ(port.sio_read_upto(1, buf, 255), 2);
    } else {
      later.join();
      EXPECT_EQ(std::string(buf, got), "abcd");
      EXPECT_GE(took, 300 + 400 - 50);
    }
  }
}

TEST(PosixPort, ExclusiveWhileOpen) {
  Pty pty;
  link::PosixSerialPort a([&](int) { return pty.path; });
  link::PosixSerialPort b([&](int) { return pty.path; });
  ASSERT_EQ(a.sio_open(1), 0);
  if (geteuid() == 0) GTEST_SKIP() << "root may open an exclusive terminal anyway";
  EXPECT_NE(b.sio_open(1), 0);
}

}  // namespace
}  // namespace k720
