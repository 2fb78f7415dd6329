// The rate the line pacing uses is the one the PC set on its end of the pty, rates without a
// B constant included. (No pacing here: tests stay fast.)
#include "sim/line_rate.h"

#include <asm/termbits.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "sim/pty_endpoint.h"

namespace k720 {
namespace {

TEST(LineRate, ReadsTheRateThePcSet) {
  sim::PtyEndpoint pty;
  std::string error;
  ASSERT_TRUE(pty.Open(&error)) << error;
  int pc = open(pty.slave_path().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(pc, 0);
  for (unsigned rate : {7200u, 9600u, 921600u}) {
    struct termios2 t {};
    ASSERT_EQ(ioctl(pc, TCGETS2, &t), 0);
    t.c_cflag &= ~CBAUD;
    t.c_cflag |= BOTHER;
    t.c_ispeed = t.c_ospeed = rate;
    ASSERT_EQ(ioctl(pc, TCSETS2, &t), 0);
    EXPECT_EQ(sim::LineBaudRate(pty.master_fd()), static_cast<long>(rate));
  }
  close(pc);
}

}  // namespace
}  // namespace k720
