// The replay session against a PC end opened raw on its pty: frames answered in the trace's
// order and with its pauses, a reply only once its frame is whole, and every way a session
// ends: a frame that differs (named, with what came), a cut frame, a frame past the trace's
// end, the trace used up and the line closed, a stop.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "replay_harness.h"

namespace k720::test {
namespace {

using End = sim::ReplaySession::End;
using Clock = std::chrono::steady_clock;

long long MsSince(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

// The PC's end: raw, as the link opens it.
class RawLine {
 public:
  explicit RawLine(const std::string& path) {
    fd_ = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) return;
    termios t{};
    tcgetattr(fd_, &t);
    cfmakeraw(&t);
    tcsetattr(fd_, TCSANOW, &t);
  }
  ~RawLine() { Close(); }
  bool ok() const { return fd_ >= 0; }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  void Send(const std::string& bytes) {
    ASSERT_EQ(write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Exactly n bytes, or what came before the time-out.
  std::string Read(size_t n, int timeout_ms) {
    std::string got;
    const auto until = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (got.size() < n) {
      const long long left =
          std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
      pollfd p{fd_, POLLIN, 0};
      if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) break;
      char buf[256];
      ssize_t r = read(fd_, buf, std::min(sizeof buf, n - got.size()));
      if (r <= 0) break;
      got.append(buf, static_cast<size_t>(r));
    }
    return got;
  }

 private:
  int fd_ = -1;
};

// Two frames (a long one, then a continue acknowledgement) and their packets.
const char kTrace[] =
    "100 > 1B 02 00 39 31 6A 8B\n"
    "150 < 1D 01 00 41 42 43\n"
    "151 > 0C 00 00 A3 A5\n"
    "160 < 16 01 00 00 11 22\n"
    "400 < 06 01 00 44 55 66\n";
const std::string kFrame1("\x1B\x02\x00\x39\x31\x6A\x8B", 7);
const std::string kMorePacket("\x1D\x01\x00\x41\x42\x43", 6);
const std::string kContinue("\x0C\x00\x00\xA3\xA5", 5);
const std::string kSyn("\x16\x01\x00\x00\x11\x22", 6);
const std::string kAckPacket("\x06\x01\x00\x44\x55\x66", 6);

TEST(ReplaySession, AnswersInOrderWithThePausesAndEndsWhenTheLineCloses) {
  ReplayHarness r(kTrace);
  ASSERT_TRUE(r.opened) << r.error;
  RawLine pc(r.path);
  ASSERT_TRUE(pc.ok());
  // Half a frame asks for nothing yet.
  pc.Send(kFrame1.substr(0, 3));
  EXPECT_EQ(pc.Read(1, 150), "");
  auto sent = Clock::now();
  pc.Send(kFrame1.substr(3));
  EXPECT_EQ(pc.Read(kMorePacket.size(), 2000), kMorePacket);
  EXPECT_GE(MsSince(sent), 45) << "the 50 ms the register took";
  sent = Clock::now();
  pc.Send(kContinue);
  EXPECT_EQ(pc.Read(kSyn.size(), 2000), kSyn);
  EXPECT_EQ(pc.Read(kAckPacket.size(), 2000), kAckPacket);
  EXPECT_GE(MsSince(sent), 240) << "the SYN wait of the trace";
  // Used up, but the PC still holds the line: the session waits for it.
  EXPECT_FALSE(r.Wait(200).has_value());
  pc.Close();
  auto end = r.Wait(3000);
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(*end, End::kUsedUp);
}

TEST(ReplaySession, EndsAtTheFirstFrameThatDiffers) {
  struct Case {
    const char* name;
    std::string sent;  // after frame 1 was answered
    std::string message;
    int pause_ms;  // between the two halves of what is sent
  };
  const Case cases[] = {
      {"one byte", std::string("\x0C\x00\x00\xA3\xA6", 5),
       "frame 2 differs: expected 0C 00 00 A3 A5 got 0C 00 00 A3 A6", 0},
      // Named whole, by its own length field, however it comes.
      {"another command", std::string("\x1B\x03\x00\x39\x31\x32\x01\x02", 8),
       "frame 2 differs: expected 0C 00 00 A3 A5 got 1B 03 00 39 31 32 01 02", 80},
      // The rest of a frame that never comes.
      {"cut", std::string("\x0C\x00", 2), "frame 2 differs: expected 0C 00 00 A3 A5 got 0C 00", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReplayHarness r(kTrace);
    ASSERT_TRUE(r.opened) << r.error;
    RawLine pc(r.path);
    ASSERT_TRUE(pc.ok());
    pc.Send(kFrame1);
    ASSERT_EQ(pc.Read(kMorePacket.size(), 2000), kMorePacket);
    const size_t half = c.pause_ms ? c.sent.size() / 2 : c.sent.size();
    pc.Send(c.sent.substr(0, half));
    if (half < c.sent.size()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(c.pause_ms));
      pc.Send(c.sent.substr(half));
    }
    auto end = r.Wait(3000);
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(*end, End::kDiffers);
    EXPECT_EQ(r.message(), c.message);
  }
}

TEST(ReplaySession, AFramePastTheEndOfTheTraceDiffers) {
  ReplayHarness r("0 > 1B 02 00 39 31 6A 8B\n");
  ASSERT_TRUE(r.opened) << r.error;
  RawLine pc(r.path);
  ASSERT_TRUE(pc.ok());
  pc.Send(kFrame1);
  pc.Send(kFrame1);
  auto end = r.Wait(3000);
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(*end, End::kDiffers);
  EXPECT_EQ(r.message(), "frame 2 differs: expected the end of the trace got 1B 02 00 39 31 6A 8B");
}

// A PC that leaves in the middle of a frame: the frame is cut, whatever the trace says next.
TEST(ReplaySession, ALineClosedInsideAFrameDiffers) {
  ReplayHarness r(kTrace);
  ASSERT_TRUE(r.opened) << r.error;
  {
    RawLine pc(r.path);
    ASSERT_TRUE(pc.ok());
    pc.Send(kFrame1.substr(0, 4));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  auto end = r.Wait(3000);
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(*end, End::kDiffers);
  EXPECT_EQ(r.message(), "frame 1 differs: expected 1B 02 00 39 31 6A 8B got 1B 02 00 39");
}

// The PC may close and open again between frames (close_port, open_port): only a close with
// the trace used up ends the session; a stop ends it at any time.
TEST(ReplaySession, ALineClosedBeforeTheEndIsWaitedForAndAStopEndsIt) {
  ReplayHarness r(kTrace);
  ASSERT_TRUE(r.opened) << r.error;
  {
    RawLine pc(r.path);
    ASSERT_TRUE(pc.ok());
    pc.Send(kFrame1);
    ASSERT_EQ(pc.Read(kMorePacket.size(), 2000), kMorePacket);
  }
  EXPECT_FALSE(r.Wait(300).has_value());
  {
    RawLine pc(r.path);
    ASSERT_TRUE(pc.ok());
    pc.Send(kContinue);
    EXPECT_EQ(pc.Read(kSyn.size(), 2000), kSyn);
    r.Stop();
    auto end = r.Wait(3000);
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(*end, End::kStopped);
  }
}

}  // namespace
}  // namespace k720::test
