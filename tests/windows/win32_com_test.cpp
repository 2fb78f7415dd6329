// The Win32 backend on a COM port, against the virtual register on the other
// end (com_port_test.sh maps wine's COM port to k720-sim's pseudo-terminal;
// the register writes every packet in two halves, K720_TEST_SPLIT_MS apart).
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "base/platform.h"
#include "link/interpreter.h"
#include "link/link.h"
#include "link/models.h"
#include "link/port_map.h"
#include "link/port_settings.h"
#include "link/win32_serial_port.h"
#include "support/recording_feedback.h"

namespace k720 {
namespace {

int EnvInt(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::atoi(v) : 0;
}

// The identification probe ("V0", long frame) and the length of its answer,
// as its header gives it.
const char kProbe[] = {0x1B, 0x02, 0x00, 0x56, 0x30, 0x7E, 0x7C};

class Win32Com : public ::testing::Test {
 protected:
  void SetUp() override {
    com_ = EnvInt("K720_TEST_COM");
    split_ms_ = EnvInt("K720_TEST_SPLIT_MS");
    ASSERT_GT(com_, 0) << "run through com_port_test.sh (K720_TEST_COM)";
  }
  // Opens the port at 115200, 8N1, as the link does.
  void Open(link::Win32SerialPort& port) {
    ASSERT_EQ(port.sio_open(com_), 0) << port.LastErrorText();
    ASSERT_EQ(port.sio_ioctl(com_, 16, 3), 0) << port.LastErrorText();
    ASSERT_EQ(port.sio_flowctrl(com_, 0), 0) << port.LastErrorText();
    ASSERT_EQ(port.sio_DTR(com_, 1), 0) << port.LastErrorText();
    ASSERT_EQ(port.sio_RTS(com_, 1), 0) << port.LastErrorText();
  }
  void Probe(link::Win32SerialPort& port) {
    ASSERT_EQ(port.sio_write(com_, kProbe, sizeof kProbe), static_cast<int>(sizeof kProbe))
        << port.LastErrorText();
  }
  link::PortMap map_;
  int com_ = 0;
  int split_ms_ = 0;
};

TEST_F(Win32Com, SetsEveryLineParameter) {
  link::Win32SerialPort port([&](int n) { return map_.Resolve(n); });
  Open(port);
  EXPECT_EQ(port.sio_open(com_), 0) << "an open port opens again without harm";
  for (int i = 0; i < link::kBaudCount; ++i) EXPECT_EQ(port.sio_ioctl(com_, i, 3), 0) << i;
  // Parity none/odd/even/mark/space with 5..8 data bits and 1 or 2 stop bits.
  for (int parity : {0, 8, 24, 40, 56})
    for (int bits = 0; bits < 4; ++bits)
      for (int stop : {0, 4})
        EXPECT_EQ(port.sio_ioctl(com_, 12, parity | bits | stop), 0) << parity << bits << stop;
  for (int flow : {0, 3, 12, 15}) EXPECT_EQ(port.sio_flowctrl(com_, flow), 0) << flow;
  // A pseudo-terminal has no modem lines: DTR and RTS do not fail for that.
  EXPECT_EQ(port.sio_DTR(com_, 0), 0) << port.LastErrorText();
  EXPECT_EQ(port.sio_RTS(com_, 0), 0) << port.LastErrorText();
  int total = 0, inter = 0;
  EXPECT_EQ(port.sio_SetReadTimeouts(com_, 1234, 7), 0);
  EXPECT_EQ(port.sio_GetReadTimeouts(com_, &total, &inter), 0);
  EXPECT_EQ(total, 1234);
  EXPECT_EQ(inter, 7);
  EXPECT_EQ(port.sio_close(com_), 0);
  char b;
  EXPECT_LT(port.sio_read(com_, &b, 1), 0);
}

// The link connects through the Win32 backend exactly as on Linux.
TEST_F(Win32Com, TheLinkConnectsAndReadsTheClock) {
  link::Win32SerialPort port([&](int n) { return map_.Resolve(n); });
  test::RecordingFeedback fb;
  link::Link link(port, fb);
  link::Interpreter interp(link, fb);
  std::string reply;
  const std::string open = "open_port;" + std::to_string(com_) + ";115200;";
  EXPECT_EQ(interp.Run(open, reply), 0) << reply;
  EXPECT_EQ(reply, link::ModelTableName(EnvInt("K720_TEST_MODEL")));
  EXPECT_EQ(interp.Run("get_date_time;", reply), 0) << reply;
  EXPECT_TRUE(std::regex_match(reply, std::regex(R"(0;\d\d\.\d\d\.\d{4};\d\d:\d\d:\d\d;)")))
      << reply;
  EXPECT_EQ(interp.Run("close_port;", reply), 0);
  EXPECT_FALSE(link.PortOpen);
}

TEST_F(Win32Com, ReadForms) {
  ASSERT_GE(split_ms_, 60) << "the register must split its packets";
  link::Win32SerialPort port([&](int n) { return map_.Resolve(n); });
  Open(port);
  char buf[300];

  // Nothing sent, nothing comes: 0 at the total time-out.
  ASSERT_EQ(port.sio_SetReadTimeouts(com_, 300, 0), 0);
  long long t0 = base::NowMs();
  EXPECT_EQ(port.sio_read(com_, buf, 4), 0);
  EXPECT_GE(base::NowMs() - t0, 250);
  EXPECT_LT(base::NowMs() - t0, 1500);
  // A total of 0 takes what is there and does not wait.
  ASSERT_EQ(port.sio_SetReadTimeouts(com_, 0, 0), 0);
  t0 = base::NowMs();
  EXPECT_EQ(port.sio_read(com_, buf, 4), 0);
  EXPECT_LT(base::NowMs() - t0, 200);

  // The whole answer, for its length: both halves are in by the deadline.
  ASSERT_EQ(port.sio_SetReadTimeouts(com_, 3 * split_ms_ + 300, 0), 0);
  Probe(port);
  int whole = port.sio_read(com_, buf, 255);
  ASSERT_GE(whole, 7);
  ASSERT_EQ(static_cast<unsigned char>(buf[0]), 0x06);
  ASSERT_EQ(whole,
            (static_cast<unsigned char>(buf[1]) | static_cast<unsigned char>(buf[2]) << 8) + 5);

  // A fixed count waits across the two arrivals and returns when it is complete.
  ASSERT_EQ(port.sio_SetReadTimeouts(com_, 5000, 0), 0);
  Probe(port);
  t0 = base::NowMs();
  EXPECT_EQ(port.sio_read(com_, buf, whole), whole);
  long long took = base::NowMs() - t0;
  EXPECT_GE(took, split_ms_ - 30);
  EXPECT_LT(took, 2000) << "it waited for the deadline";

  // Up to: the quiet gap after the first half ends the read; the rest follows.
  Probe(port);
  t0 = base::NowMs();
  int first = port.sio_read_upto(com_, buf, 255);
  EXPECT_GT(first, 0);
  EXPECT_LT(first, whole);
  EXPECT_LT(base::NowMs() - t0, split_ms_ + 100);
  int second = port.sio_read_upto(com_, buf + first, 255 - first);
  EXPECT_EQ(first + second, whole);

  // Waiting input is discarded and counted.
  Probe(port);
  base::SleepMs(3 * split_ms_ + 200);
  EXPECT_EQ(port.sio_flush(com_), whole);
  ASSERT_EQ(port.sio_SetReadTimeouts(com_, 200, 0), 0);
  EXPECT_EQ(port.sio_read(com_, buf, 4), 0);
  EXPECT_EQ(port.sio_flush(com_), 0);
  port.sio_close(com_);
}

}  // namespace
}  // namespace k720
